// Stands in for a program that another one starts: appends the name it was started by and its show
// command to the file named by QUIMBALT_TEST_STARTED_LOG, then ends.
#include <cstdio>
#include <cstdlib>

int main(int, char** argv)
{
  const char* log = std::getenv("QUIMBALT_TEST_STARTED_LOG");
  const char* show = std::getenv("QUIMBALT_SHOW_COMMAND");
  if (!log)
    return 1;
  std::FILE* out = std::fopen(log, "a");
  if (!out)
    return 1;
  std::fprintf(out, "%s %s\n", argv[0], show ? show : "-");
  std::fclose(out);
  return 0;
}
