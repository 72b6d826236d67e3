/*
 * Reads an execute string from left to right with one position that only moves forward, each
 * method consuming its own part of the grammar. A failure at any depth is handed up as nullopt, so
 * the caller gets the complete list or nothing, never the commands before the error.
 */
#include "platform/progman/commands.h"

namespace progman {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool special(char c) { return c == '[' || c == ']' || c == '(' || c == ')' || c == ',' || c == '"'; }

class Parser {
public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<std::vector<Command>> commands()
  {
    std::vector<Command> found;
    skip_blanks();
    while (at_ < text_.size()) {
      std::optional<Command> command = one_command();
      if (!command)
        return std::nullopt;
      found.push_back(std::move(*command));
      skip_blanks();
    }
    // An empty or blank text holds no command and counts as malformed.
    if (found.empty())
      return std::nullopt;
    return found;
  }

private:
  std::optional<Command> one_command()
  {
    if (!take('['))
      return std::nullopt;
    skip_blanks();
    Command command;
    // A blank ends the name, so "[Create Group(x)]" fails at the G, where only '(' or ']' may
    // follow.
    while (at_ < text_.size() && !special(text_[at_]) && !blank(text_[at_]))
      command.name += text_[at_++];
    skip_blanks();
    if (command.name.empty())
      return std::nullopt;
    if (take('(')) {
      // One parameter is read before any comma is looked for: "()" gives one empty parameter and
      // "(a,)" gives "a" and "", while "[Name]" gives none.
      do {
        std::optional<std::string> parameter = one_parameter();
        if (!parameter)
          return std::nullopt;
        command.parameters.push_back(std::move(*parameter));
      } while (take(','));
      if (!take(')'))
        return std::nullopt;
      skip_blanks();
    }
    if (!take(']'))
      return std::nullopt;
    return command;
  }

  std::optional<std::string> one_parameter()
  {
    skip_blanks();
    std::string value;
    if (take('"')) {
      while (at_ < text_.size() && text_[at_] != '"')
        value += text_[at_++];
      if (!take('"'))
        return std::nullopt;
    } else {
      while (at_ < text_.size() && !special(text_[at_]))
        value += text_[at_++];
      // Blanks inside plain text stay: "( My Tools )" gives "My Tools".
      while (!value.empty() && blank(value.back()))
        value.pop_back();
    }
    skip_blanks();
    return value;
  }

  bool take(char c)
  {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  void skip_blanks()
  {
    while (at_ < text_.size() && blank(text_[at_]))
      ++at_;
  }

  std::string_view text_;
  size_t at_ = 0;
};

} // namespace

std::optional<std::vector<Command>> parse_commands(std::string_view text) { return Parser(text).commands(); }

} // namespace progman
