// qgen: writes the sample CD tree and the test fixtures.
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    std::cerr << "usage: qgen tree DIR\n";
    return argc < 2 ? 2 : 0;
  }
  std::cerr << "qgen: unknown command '" << argv[1] << "'\n";
  return 2;
}
