/*
 * Turns the help text into topics, contents and keywords in one pass over its lines, then looks
 * topics up and searches them. A section state decides how a plain line is read: as a contents
 * entry, as paragraph text, or as a fault while no section is open. Links and contents entries are
 * noted with their line numbers during the pass and checked after it, so they may name topics that
 * come later. The first fault ends the parse and gives a line and a message but no file.
 */
#include "platform/help/help_file.h"

#include <algorithm>

#include "platform/text_util.h"

namespace win::detail {
namespace {

constexpr std::string_view MAGIC = "%HELP 1";

HelpParse fault_at(int line, std::string fault) { return {std::nullopt, line, std::move(fault)}; }

// A name that a link or the contents use, and the line where it stands.
struct Reference {
  int line;
  std::string topic;
};

// The result is a view into the caller's text and must not outlive it. In "  a b " the first kept
// character is at 2 and the last at 4, which gives a length of 3.
std::string_view trimmed(std::string_view s)
{
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The first word and the rest, blanks between them dropped.
std::pair<std::string_view, std::string_view> split_word(std::string_view s)
{
  s = trimmed(s);
  const size_t blank = s.find_first_of(" \t");
  if (blank == std::string_view::npos)
    return {s, {}};
  return {s.substr(0, blank), trimmed(s.substr(blank))};
}

std::vector<std::string> lines_of(std::string_view text)
{
  std::vector<std::string> lines;
  size_t start = 0;
  // A final newline adds no empty line, and an empty text gives no lines. "a\r\nb" gives "a" and
  // "b".
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// Adds a line's runs to the paragraph; the fault, or empty.
std::string add_runs(std::vector<HelpRun>& paragraph, std::string_view line, int number, std::vector<Reference>& references)
{
  // Neighbouring plain text joins one run. A run with a link is closed to it, so text after a link
  // starts a new run.
  const auto plain = [&](std::string_view text) {
    if (!paragraph.empty() && paragraph.back().link.empty())
      paragraph.back().text += text;
    else
      paragraph.push_back({std::string(text), {}});
  };
  // The break between two source lines of a paragraph counts as one blank.
  if (!paragraph.empty())
    plain(" ");
  size_t at = 0;
  while (at < line.size()) {
    const size_t open = line.find('{', at);
    // A link that opens a paragraph or directly follows another link gets a plain run with empty
    // text before it, so readers of the runs must accept empty ones.
    plain(line.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
    if (open == std::string_view::npos)
      break;
    // Tested before the search for '}', which "{{" does not need: "a{{b" becomes the single run
    // "a{b".
    if (line.substr(open, 2) == "{{") {
      plain("{");
      at = open + 2;
      continue;
    }
    const size_t close = line.find('}', open);
    if (close == std::string_view::npos)
      return "a link without its '}'";
    const std::string_view inner = line.substr(open + 1, close - open - 1);
    // The last bar divides, so a link's text may itself hold bars: {a|b|c} shows "a|b" and leads
    // to c.
    const size_t bar = inner.rfind('|');
    if (bar == std::string_view::npos || trimmed(inner.substr(0, bar)).empty() || trimmed(inner.substr(bar + 1)).empty())
      return "a link needs a text and a topic: {text|topic}";
    paragraph.push_back({std::string(trimmed(inner.substr(0, bar))), std::string(trimmed(inner.substr(bar + 1)))});
    references.push_back({number, paragraph.back().link});
    at = close + 1;
  }
  return {};
}

std::vector<std::string> keywords_of(std::string_view list)
{
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string_view::npos)
      end = list.size();
    // Empty words are dropped, so "a,,b," gives two keywords. A start equal to the list's size is
    // still valid for substr and gives such an empty word.
    if (const std::string_view word = trimmed(list.substr(start, end - start)); !word.empty())
      words.emplace_back(word);
    start = end + 1;
  }
  return words;
}

// A contents line: its depth, kind and text; the fault, or empty.
std::string add_entry(HelpFile& file, const std::string& line)
{
  // The caller has already skipped blank lines, so this finds a character. Tabs do not count as
  // indent.
  const size_t indent = line.find_first_not_of(' ');
  if (indent % 2 != 0)
    return "a contents line is indented by an odd number of blanks";
  const int depth = static_cast<int>(indent / 2);
  // One level deeper is allowed only under a heading. After "+ Playing" at depth 0 a line may have
  // two blanks; after a topic at depth 1, four blanks are a fault. The first entry must stand at
  // depth 0.
  const int deepest = file.contents.empty() ? 0 : file.contents.back().depth + (file.contents.back().topic.empty() ? 1 : 0);
  if (depth > deepest)
    return "a contents line lies deeper than a heading above it";
  const auto [mark, text] = split_word(line);
  if (text.empty() || (mark != "+" && mark != "-"))
    return "a contents line is \"+ heading\" or \"- topic\"";
  // The text is not empty here, so exactly one of heading and topic is set; an empty topic marks a
  // heading.
  file.contents.push_back({depth, mark == "+" ? std::string(text) : std::string(), mark == "-" ? std::string(text) : std::string()});
  return {};
}

// Matches inside words too: "roll" is found in "Scroll".
bool holds_nocase(std::string_view text, std::string_view word)
{
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [](char a, char b) { return ascii_upper(a) == ascii_upper(b); }) != text.end();
}

// Runs are searched one at a time, so a word that is partly inside a link and partly outside it is
// not found.
bool topic_holds(const HelpTopic& topic, std::string_view word)
{
  if (holds_nocase(topic.title, word))
    return true;
  for (const std::string& keyword : topic.keywords) {
    if (holds_nocase(keyword, word))
      return true;
  }
  for (const auto& paragraph : topic.paragraphs) {
    for (const HelpRun& run : paragraph) {
      if (holds_nocase(run.text, word))
        return true;
    }
  }
  return false;
}

} // namespace

HelpParse help_parse(std::string_view text)
{
  const std::vector<std::string> lines = lines_of(text);
  HelpFile file;
  std::vector<Reference> references;
  if (lines.empty() || trimmed(lines[0]) != MAGIC)
    return fault_at(1, "not a help file: the first line is not \"%HELP 1\"");
  enum class Section { NONE, CONTENTS, TOPIC } section = Section::NONE;
  bool in_paragraph = false;
  for (size_t i = 1; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string& line = lines[i];
    // Comes before the blank-line test and leaves in_paragraph alone, so a comment between two
    // text lines does not split their paragraph. The ';' must be the line's first character.
    if (!line.empty() && line[0] == ';')
      continue;
    if (trimmed(line).empty()) {
      in_paragraph = false;
      continue;
    }
    if (line[0] == '%') {
      in_paragraph = false;
      const auto [directive, rest] = split_word(line);
      if (directive == "%title") {
        file.title = rest;
      } else if (directive == "%contents") {
        section = Section::CONTENTS;
      } else if (directive == "%topic") {
        const auto [name, title] = split_word(rest);
        if (title.empty())
          return fault_at(number, "a topic needs a name and a title");
        // Lookup returns the first match, so a second topic of the same name could not be reached.
        if (help_topic_index(file, name) >= 0)
          return fault_at(number, "a second topic of the name " + std::string(name));
        file.topics.push_back({std::string(name), std::string(title), {}, {}});
        section = Section::TOPIC;
      } else if (directive == "%keywords") {
        // The section becomes TOPIC only after a topic is added, which makes topics.back() valid
        // here and for the text lines below.
        if (section != Section::TOPIC)
          return fault_at(number, "keywords outside a topic");
        for (std::string& word : keywords_of(rest))
          file.topics.back().keywords.push_back(std::move(word));
      } else {
        return fault_at(number, "an unknown line: " + std::string(directive));
      }
      continue;
    }
    if (section == Section::CONTENTS) {
      if (std::string fault = add_entry(file, line); !fault.empty())
        return fault_at(number, fault);
      if (!file.contents.back().topic.empty())
        references.push_back({number, file.contents.back().topic});
      continue;
    }
    if (section != Section::TOPIC)
      return fault_at(number, "text outside a topic");
    auto& paragraphs = file.topics.back().paragraphs;
    // The paragraph is made when its first text line comes, so several blank lines in a row leave
    // no empty paragraphs.
    if (!in_paragraph)
      paragraphs.emplace_back();
    in_paragraph = true;
    if (std::string fault = add_runs(paragraphs.back(), trimmed(line), number, references); !fault.empty())
      return fault_at(number, fault);
  }
  if (file.topics.empty())
    return fault_at(static_cast<int>(lines.size()), "no topic");
  // Done after the pass because the contents list may stand before the topics it names. References
  // are in line order, so the first bad one is reported.
  for (const Reference& reference : references) {
    if (help_topic_index(file, reference.topic) < 0)
      return fault_at(reference.line, "no topic of the name " + reference.topic);
  }
  return {std::move(file), 0, {}};
}

int help_topic_index(const HelpFile& file, std::string_view name)
{
  for (size_t i = 0; i < file.topics.size(); ++i) {
    if (equal_nocase(file.topics[i].name, name))
      return static_cast<int>(i);
  }
  return -1;
}

std::vector<int> help_search(const HelpFile& file, std::string_view words)
{
  std::vector<std::string_view> wanted;
  for (std::string_view rest = words; !trimmed(rest).empty();) {
    const auto [word, after] = split_word(rest);
    wanted.push_back(word);
    rest = after;
  }
  std::vector<int> found;
  // Without this return, all_of over no words would be true and each topic would count as found.
  if (wanted.empty())
    return found;
  for (size_t i = 0; i < file.topics.size(); ++i) {
    // All words must occur, but each may be in a different place: one in the title, another in a
    // paragraph.
    if (std::all_of(wanted.begin(), wanted.end(), [&](std::string_view w) { return topic_holds(file.topics[i], w); }))
      found.push_back(static_cast<int>(i));
  }
  return found;
}

} // namespace win::detail
