/*
 * Runs other programs as child processes and judges how they ended. Starting goes through
 * spawn_program, whose failure value of -1 the waiting helper turns into false, so callers need no
 * check of their own. A desktop entry is run by taking its first Exec line apart into one program
 * path. A process known just by its socket is found through the kernel's record of the peer.
 */
#include "programs.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

extern char** environ;

namespace {

// The one argument of an Exec value: the format's string escapes, then the quoting of arguments.
std::string exec_program(const std::string& value)
{
  std::string unescaped;
  for (size_t i = 0; i < value.size(); ++i)
    unescaped += (value[i] == '\\' && i + 1 < value.size()) ? value[++i] : value[i];
  // An unquoted value gives an empty program, which then fails to start.
  if (unescaped.size() < 2 || unescaped.front() != '"' || unescaped.back() != '"')
    return {};
  std::string program;
  for (size_t i = 1; i + 1 < unescaped.size(); ++i) {
    // Skips the first of a pair: "/opt/50%%" in quotes becomes /opt/50%.
    if (unescaped[i] == '\\' || (unescaped[i] == '%' && unescaped[i + 1] == '%'))
      ++i;
    program += unescaped[i];
  }
  return program;
}

bool ran(pid_t pid)
{
  int status = -1;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

pid_t spawn_program(std::vector<std::string> args)
{
  // These pointers lead into args, which is held by value and so outlives the call.
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

bool exists_within(const std::filesystem::path& path, std::chrono::milliseconds time)
{
  const auto end = std::chrono::steady_clock::now() + time;
  while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  return std::filesystem::exists(path);
}

std::filesystem::path end_program_of(const std::filesystem::path& socket_file)
{
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // One byte less than the field, so the zero that ends the path stays.
  socket_file.string().copy(address.sun_path, sizeof address.sun_path - 1);
  ucred peer{};
  socklen_t length = sizeof peer;
  const bool found = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.pid > 0;
  close(fd);
  if (!found)
    return {};
  std::error_code error;
  // Read before the kill, since the link goes with the process.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/" + std::to_string(peer.pid) + "/exe", error);
  kill(peer.pid, SIGTERM);
  waitpid(peer.pid, nullptr, 0);
  return program;
}

bool valid_desktop_entry(const std::filesystem::path& file)
{
  return ran(spawn_program({"/usr/bin/desktop-file-validate", file.string()}));
}

bool run_desktop_entry(const std::filesystem::path& file)
{
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Exec=", 0) == 0)
      return ran(spawn_program({exec_program(line.substr(5))}));
  }
  return false;
}
