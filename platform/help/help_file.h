// The help viewer's file: a text of ours with topics, links between them, a contents list and
// keywords.
//
//   %HELP 1                          first line: the format and its version
//   %title Quimbalt Help             the viewer's caption
//   %contents                        the contents list, one entry a line:
//   + Playing                          a heading ("+"), indented two blanks a level deeper
//     - how_to_play                    a topic by its name ("-"), shown by its title
//   %topic how_to_play How to Play   a topic: its name, then its title
//   %keywords roll, life force       words the search finds it by, separated by commas
//   Text lines of a paragraph; a blank line ends it. {Play Modes|play_modes} is a link:
//   its text, then the topic it leads to. "{{" stands for '{'.
//   ; a comment line
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win::detail {

struct HelpRun {
  std::string text;
  std::string link; // the topic it leads to; empty: plain text
};

struct HelpTopic {
  std::string name;
  std::string title;
  std::vector<std::string> keywords;
  std::vector<std::vector<HelpRun>> paragraphs;
};

struct HelpEntry {
  int depth;
  std::string heading; // a heading's text, or empty
  std::string topic;   // a topic's name, or empty
};

struct HelpFile {
  std::string title;
  std::vector<HelpEntry> contents;
  std::vector<HelpTopic> topics;
};

struct HelpParse {
  std::optional<HelpFile> file;
  int line = 0;      // of the first fault
  std::string fault; // empty when the file was read
};

// Reads a help file's text; every link and contents entry must name a topic of the file.
HelpParse help_parse(std::string_view text);
// The topic of this name, or -1.
int help_topic_index(const HelpFile& file, std::string_view name);
// The topics whose title, keywords or text hold the words, letters in either case, in file order.
std::vector<int> help_search(const HelpFile& file, std::string_view words);

} // namespace win::detail
