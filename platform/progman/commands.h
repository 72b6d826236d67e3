// Program Manager's command strings: "[CreateGroup(name)][AddItem(command line,title)]".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progman {

struct Command {
  std::string name;
  std::vector<std::string> parameters;
};

// The commands of an execute string, or nothing when it is not well formed. A parameter is either
// plain text without brackets, parentheses, commas or quotes, blanks around it dropped, or a text
// in double quotes without quotes in it, kept as it is: what a name holds can never begin another
// parameter or command.
std::optional<std::vector<Command>> parse_commands(std::string_view text);

} // namespace progman
