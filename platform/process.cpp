/*
 * Turns a Windows-style name into a host file, starts it with posix_spawn and holds the caller
 * back until the new program reports that it runs. WinExec takes the path from program_host_path
 * and passes the show command and the writing end of a pipe through the environment. The started
 * program uses the other half of the code: started_show_command reads the first,
 * process_report_started closes the second, and that close ends the wait in WinExec. The pids kept
 * between calls serve to collect ended children.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/dirs.h"
#include "platform/files.h"

extern char** environ;

namespace {

constexpr const char* SHOW_VARIABLE = "QUIMBALT_SHOW_COMMAND";
constexpr const char* STARTED_VARIABLE = "QUIMBALT_STARTED_FD";
constexpr int START_WAIT_MS = 5000;
constexpr win::UINT STARTED = 33;
constexpr win::UINT FILE_NOT_FOUND = 2;
constexpr win::UINT BAD_FORMAT = 11;
constexpr int SW_SHOWNORMAL = 1;

std::vector<pid_t> started_children;

bool runnable(const std::string& host)
{
  // stat follows links, so a link to a regular file counts and a folder does not. Execute
  // permission is not looked at, so a file without it is found here and fails later in
  // posix_spawn.
  struct stat st{};
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ends_in_exe(std::string_view name)
{
  // The name must be longer than the ending, or dropping ".exe" would leave nothing to look for.
  if (name.size() <= 4)
    return false;
  std::string ending(name.substr(name.size() - 4));
  for (char& c : ending)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".exe";
}

// The file a Windows-style name stands for, with ".exe" dropped when only that form exists.
std::string resolve(const std::string& name)
{
  const std::string host = win::host_path(name.c_str());
  if (runnable(host))
    return host;
  if (ends_in_exe(name)) {
    const std::string bare = win::host_path(name.substr(0, name.size() - 4).c_str());
    if (runnable(bare))
      return bare;
  }
  return {};
}

std::string folder_of(const std::string& windows_name)
{
  // C:\APPS\TOOL.EXE gives C:\APPS, and C:\TOOL.EXE gives C:, to which program_host_path adds the
  // backslash again.
  const size_t cut = windows_name.find_last_of("\\:");
  return cut == std::string::npos ? std::string() : windows_name.substr(0, cut);
}

std::vector<std::string> search_folders()
{
  std::vector<std::string> folders;
  std::array<char, 4096> buffer{};
  if (getcwd(buffer.data(), buffer.size()))
    folders.push_back(win::windows_form(buffer.data()));
  if (win::GetModuleFileName(nullptr, buffer.data(), buffer.size()) < buffer.size())
    folders.push_back(folder_of(buffer.data()));
  if (const uint32_t n = win::GetWindowsDirectory(buffer.data(), buffer.size()); n > 0 && n < buffer.size())
    folders.push_back(buffer.data());
  folders.push_back(win::windows_form(QUIMBALT_LAYER_PROGRAMS));
  if (const char* path = std::getenv("PATH")) {
    std::string_view rest = path;
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      const std::string_view entry = rest.substr(0, colon);
      // Empty and relative entries would depend on the current directory, so "/usr/bin::bin:/opt"
      // adds just /usr/bin and /opt.
      if (!entry.empty() && entry.front() == '/')
        folders.push_back(win::windows_form(std::string(entry)));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  return folders;
}

bool names_a_folder(const std::string& name)
{
  return name.find_first_of("\\/:") != std::string::npos;
}

void reap_ended_children()
{
  // waitpid gives 0 while the child still runs; its pid (now reaped) or -1 (no longer a child)
  // takes it off the list. WNOHANG keeps this from blocking.
  std::erase_if(started_children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// The environment of a started program: this one's, with the show command and the pipe end by
// which it reports that it runs.
std::vector<std::string> child_environment(int show, int started_fd)
{
  std::vector<std::string> environment;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text = *entry;
    // Inherited values are dropped first: a program itself started by WinExec would otherwise pass
    // on two of each, and its child could read the old one.
    if (text.rfind(std::string(SHOW_VARIABLE) + "=", 0) != 0 && text.rfind(std::string(STARTED_VARIABLE) + "=", 0) != 0)
      environment.emplace_back(text);
  }
  environment.push_back(std::string(SHOW_VARIABLE) + "=" + std::to_string(show));
  environment.push_back(std::string(STARTED_VARIABLE) + "=" + std::to_string(started_fd));
  return environment;
}

// Until the program reports, ends, or the time is up: its end closes the pipe as well.
void wait_until_running(int fd)
{
  // The deadline is fixed once, so a retry after an interrupted read waits just for the time left.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(START_WAIT_MS);
  for (;;) {
    const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) != 1)
      return;
    char byte;
    const ssize_t n = read(fd, &byte, 1);
    if (n >= 0 || errno != EINTR)
      return;
  }
}

} // namespace

namespace win {

UINT WinExec(LPCSTR command_line, UINT show)
{
  reap_ended_children();
  const std::string host = detail::program_host_path(command_line);
  if (host.empty())
    return FILE_NOT_FOUND;
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0)
    return 0;
  // The writing end stays open across exec: the program closes it once it runs.
  fcntl(pipe_ends[1], F_SETFD, 0);
  std::vector<std::string> environment = child_environment(static_cast<int>(show), pipe_ends[1]);
  // These pointers reach into the strings of environment, which must stay unchanged until
  // posix_spawn has returned.
  std::vector<char*> envp;
  for (std::string& entry : environment)
    envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = host;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, host.c_str(), nullptr, nullptr, argv, envp.data());
  // While this process held its own copy of the writing end, the child's close would not end the
  // pipe and the wait would run its full five seconds.
  close(pipe_ends[1]);
  if (failed != 0) {
    close(pipe_ends[0]);
    return BAD_FORMAT;
  }
  started_children.push_back(pid);
  wait_until_running(pipe_ends[0]);
  close(pipe_ends[0]);
  return STARTED;
}

int started_show_command()
{
  static const int show = [] {
    const char* value = std::getenv(SHOW_VARIABLE);
    return value && *value ? std::atoi(value) : SW_SHOWNORMAL;
  }();
  return show;
}

} // namespace win

namespace win::detail {

std::string program_host_path(const char* command_line)
{
  if (!command_line || !*command_line)
    return {};
  const std::string name = command_line;
  if (names_a_folder(name))
    return resolve(name);
  for (const std::string& folder : search_folders()) {
    if (!folder.empty()) {
      // Both forms of the name are tried in one folder before the next, so "edit" in an earlier
      // folder wins over "edit.exe" in a later one.
      if (std::string host = resolve(folder + "\\" + name); !host.empty())
        return host;
    }
  }
  return {};
}

void process_report_started()
{
  static bool reported = false;
  if (reported)
    return;
  reported = true;
  const char* value = std::getenv(STARTED_VARIABLE);
  if (!value)
    return;
  const int fd = std::atoi(value);
  unsetenv(STARTED_VARIABLE);
  // Text that is no number gives 0, so the bound also keeps a bad value from closing a standard
  // stream.
  if (fd > 2 && fcntl(fd, F_GETFD) != -1)
    close(fd);
}

} // namespace win::detail
