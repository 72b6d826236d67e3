// qgen: writes the sample data tree of the game and the readers' test fixtures.
#include <cstring>
#include <iostream>

#include "tools/qgen/fixtures.h"
#include "tools/qgen/sample_data.h"

int main(int argc, char** argv)
{
  if (argc == 3 && std::strcmp(argv[1], "tree") == 0)
    return qgen::write_tree(argv[2]) ? 0 : 1;
  if (argc == 3 && std::strcmp(argv[1], "fixtures") == 0)
    return qgen::write_fixtures(argv[2]) ? 0 : 1;
  const bool help = argc == 2 && std::strcmp(argv[1], "--help") == 0;
  std::cerr << "usage: qgen tree DIR      the sample data tree of the game\n"
               "       qgen fixtures DIR  the malformed files of the readers' tests\n";
  return help ? 0 : 2;
}
