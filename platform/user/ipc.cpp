// FindWindow and SendMessage between copies of the program: one listening Unix-domain socket per
// published window class, in a folder only the user can enter.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/handles.h"
#include "platform/text_util.h"
#include "platform/user/dde_impl.h"
#include "platform/user/ipc_impl.h"
#include "platform/user/queue_impl.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

constexpr uint32_t MAGIC = 0x314E5751; // "QWN1"
constexpr uint32_t OP_FIND = 1;
constexpr uint32_t OP_SEND = 2;
constexpr uint32_t OP_CARRY_SEND = 3; // a message the layer carries with its data (DDE)
constexpr uint32_t OP_CARRY_POST = 4;
constexpr uint32_t OP_CALL = 5; // a call of the layer on the window (RemoteCall in message)
constexpr uint32_t ANY_TITLE = 0xFFFFFFFF;
constexpr size_t MAX_NAME = 255;
constexpr size_t MAX_CARRIED = 70000; // a message's data: a block of up to 64 KiB and its names
constexpr int FIND_TIMEOUT_MS = 1000;
constexpr int SEND_TIMEOUT_MS = 5000;
constexpr int SERVE_TIMEOUT_MS = 200;

struct Request {
  uint32_t magic;
  uint32_t op;
  uint32_t message;
  uint32_t name_length; // the title to find (ANY_TITLE: any), or the registered message's name
  uint64_t wparam;
  int64_t lparam;
};

struct Reply {
  uint32_t magic;
  uint32_t ok;
  int64_t result;
};

struct Published {
  HWND hwnd;
  std::string path;
  int fd;
};

struct RemoteWindow {
  std::string path;
};

std::vector<Published> published;
HandleTable<HWND, RemoteWindow> remotes;
std::vector<Published> instance_claims; // the modules this process runs as the first copy
// Off after a test reset: test programs running side by side must not find each other.
bool linked = true;

// The user's own folder for the sockets: $XDG_RUNTIME_DIR, else a private folder in /tmp.
std::string socket_folder()
{
  struct stat st{};
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime && *runtime == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid())
    return runtime;
  const std::string folder = "/tmp/quimbalt-" + std::to_string(getuid());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return {};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077))
    return {};
  return folder;
}

// Names compare without regard to case: the file name holds them in capitals.
std::string socket_path(const char* kind, const std::string& class_name)
{
  if (!linked)
    return {};
  const std::string folder = socket_folder();
  if (folder.empty() || class_name.empty())
    return {};
  std::string name;
  for (const char c : class_name) {
    const char u = ascii_upper(c);
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-')
      name += u;
    else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      name += hex;
    }
  }
  const std::string path = folder + "/" + kind + name + ".sock";
  return path.size() < sizeof(sockaddr_un{}.sun_path) ? path : std::string{};
}

sockaddr_un address_of(const std::string& path)
{
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

using Clock = std::chrono::steady_clock;

// A whole exchange ends by its deadline, however slowly the other side trickles its bytes.
Clock::time_point deadline_in(int ms) { return Clock::now() + std::chrono::milliseconds(ms); }

bool wait_for(int fd, short events, Clock::time_point deadline)
{
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  pollfd p{fd, events, 0};
  return left > 0 && poll(&p, 1, static_cast<int>(left)) == 1 && (p.revents & events);
}

bool send_all(int fd, const void* data, size_t size, Clock::time_point deadline)
{
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    if (!wait_for(fd, POLLOUT, deadline))
      return false;
    const ssize_t n = send(fd, bytes, size, MSG_NOSIGNAL);
    if (n <= 0)
      return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void serve_waiting_requests();

// While this process waits for an answer, the other side may send to it in turn (a DDE server
// acknowledges an initiate by sending back): such requests are answered meanwhile.
bool wait_serving(int fd, Clock::time_point deadline)
{
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0)
      return false;
    std::vector<pollfd> fds{{fd, POLLIN, 0}};
    for (const Published& p : published)
      fds.push_back({p.fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), static_cast<int>(left)) <= 0)
      return false;
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
      return true;
    serve_waiting_requests();
  }
}

bool receive_all(int fd, void* data, size_t size, Clock::time_point deadline, bool serving = false)
{
  auto* bytes = static_cast<uint8_t*>(data);
  while (size > 0) {
    if (!(serving ? wait_serving(fd, deadline) : wait_for(fd, POLLIN, deadline)))
      return false;
    const ssize_t n = recv(fd, bytes, size, 0);
    if (n <= 0)
      return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int connect_to(const std::string& path)
{
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0)
    return -1;
  const sockaddr_un address = address_of(path);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// One exchange with the window behind a socket; false when nobody answers in time.
bool exchange(const std::string& path, const Request& request, const std::string& name, Reply* reply, int timeout_ms,
              bool serving = false)
{
  const int fd = connect_to(path);
  if (fd < 0)
    return false;
  const Clock::time_point deadline = deadline_in(timeout_ms);
  const bool ok = send_all(fd, &request, sizeof request, deadline) && send_all(fd, name.data(), name.size(), deadline) &&
                  receive_all(fd, reply, sizeof *reply, deadline, serving) && reply->magic == MAGIC;
  close(fd);
  return ok;
}

bool same_user(int fd)
{
  ucred peer{};
  socklen_t length = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

// The window comes to the top of the screen, above the other program's windows too.
BOOL window_call(HWND hwnd, RemoteCall call)
{
  switch (call) {
  case RemoteCall::IS_ICONIC: return IsIconic(hwnd);
  case RemoteCall::BRING_TO_TOP: return BringWindowToTop(hwnd) && SetForegroundWindow(hwnd);
  case RemoteCall::OPEN_ICON: return OpenIcon(hwnd);
  }
  return FALSE;
}

Reply answer(const Published& p, const Request& request, const std::string& name)
{
  Reply reply{MAGIC, 0, 0};
  const Window* w = window_get(p.hwnd);
  if (!w)
    return reply;
  if (request.op == OP_FIND) {
    reply.ok = !w->destroying && (request.name_length == ANY_TITLE || equal_nocase(w->text, name));
    return reply;
  }
  if (request.op == OP_CARRY_SEND || request.op == OP_CARRY_POST) {
    reply.ok = dde_deliver(p.hwnd, request.op == OP_CARRY_POST, name, &reply.result);
    return reply;
  }
  if (request.op == OP_CALL) {
    reply.ok = 1;
    reply.result = window_call(p.hwnd, static_cast<RemoteCall>(request.message));
    return reply;
  }
  if (request.op == OP_SEND) {
    // A registered message crosses by its name, and only a name this program registered
    // itself means anything here: registering the other's names would let it fill the table.
    const UINT message = name.empty() ? request.message : registered_message_of(name);
    const bool known = name.empty() ? message < FIRST_REGISTERED_MESSAGE : message != 0;
    if (message >= WM_USER && known) {
      reply.ok = 1;
      reply.result = SendMessage(p.hwnd, message, static_cast<WPARAM>(request.wparam), static_cast<LPARAM>(request.lparam));
    }
  }
  return reply;
}

void serve(const Published& p, int fd)
{
  Request request{};
  std::string name;
  const Clock::time_point deadline = deadline_in(SERVE_TIMEOUT_MS);
  if (!same_user(fd) || !receive_all(fd, &request, sizeof request, deadline) || request.magic != MAGIC)
    return;
  const uint32_t length = request.name_length == ANY_TITLE ? 0 : request.name_length;
  const bool carried = request.op == OP_CARRY_SEND || request.op == OP_CARRY_POST;
  if (length > (carried ? MAX_CARRIED : MAX_NAME))
    return;
  name.resize(length);
  if (!receive_all(fd, name.data(), length, deadline))
    return;
  const Reply reply = answer(p, request, name);
  send_all(fd, &reply, sizeof reply, deadline_in(SERVE_TIMEOUT_MS));
}

void close_all()
{
  for (const auto* list : {&published, &instance_claims}) {
    for (const Published& p : *list) {
      unlink(p.path.c_str()); // first, so that no other copy finds a name nobody answers on
      close(p.fd);
    }
  }
  published.clear();
  instance_claims.clear();
}

// The program often ends without destroying its windows: its sockets go when it ends.
void close_all_at_exit()
{
  static const bool registered = std::atexit(close_all) == 0;
  (void)registered;
}

// Nobody listens behind a name that a copy left behind when it ended without closing it.
bool left_behind(const std::string& path)
{
  const int other = connect_to(path);
  if (other >= 0) {
    close(other);
    return false;
  }
  return errno == ECONNREFUSED;
}

// The socket listens under a name of its own before it takes the shared name, so a copy that
// finds the shared name and is refused knows it was left behind, not just bound a moment ago.
int listen_on(const std::string& path)
{
  close_all_at_exit();
  static unsigned fresh_count = 0;
  const std::string fresh = path.substr(0, path.rfind('/') + 1) + ".new-" + std::to_string(getpid()) + "-" +
                            std::to_string(++fresh_count) + ".sock";
  if (fresh.size() >= sizeof(sockaddr_un{}.sun_path))
    return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0)
    return -1;
  const sockaddr_un address = address_of(fresh);
  unlink(fresh.c_str()); // from an ended copy that had this process number
  bool claimed = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && listen(fd, 4) == 0;
  if (claimed && link(fresh.c_str(), path.c_str()) != 0)
    claimed = errno == EEXIST && left_behind(path) && unlink(path.c_str()) == 0 &&
              link(fresh.c_str(), path.c_str()) == 0;
  unlink(fresh.c_str());
  if (!claimed) {
    close(fd);
    return -1;
  }
  return fd;
}

} // namespace

void ipc_publish(HWND hwnd, const std::string& class_name)
{
  const std::string path = socket_path("qwin-", class_name);
  if (path.empty())
    return;
  for (const Published& p : published) {
    if (p.path == path)
      return;
  }
  const int fd = listen_on(path);
  if (fd >= 0)
    published.push_back({hwnd, path, fd});
}

void ipc_unpublish(HWND hwnd)
{
  std::erase_if(published, [hwnd](const Published& p) {
    if (p.hwnd != hwnd)
      return false;
    close(p.fd);
    unlink(p.path.c_str());
    return true;
  });
}

namespace {

void serve_waiting_requests()
{
  // A copy that asks whether this one runs only needs to reach the socket.
  for (const Published& claim : instance_claims) {
    for (int fd; (fd = accept4(claim.fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;)
      close(fd);
  }
  for (size_t i = 0; i < published.size(); ++i) {
    for (;;) {
      const int fd = accept4(published[i].fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0)
        break;
      const Published p = published[i];
      serve(p, fd);
      close(fd);
      if (i >= published.size() || published[i].fd != p.fd)
        return; // the message destroyed a window
    }
  }
}

HWND remote_for(const std::string& path)
{
  for (HWND known : remotes.handles()) {
    if (remotes.get(known)->path == path)
      return known;
  }
  return remotes.add(std::make_unique<RemoteWindow>(RemoteWindow{path}));
}

} // namespace

void ipc_poll() { serve_waiting_requests(); }

bool ipc_is_remote(HWND hwnd) { return remotes.get(hwnd) != nullptr; }

LRESULT ipc_send(HWND remote, UINT message, WPARAM wParam, LPARAM lParam)
{
  const RemoteWindow* r = remotes.get(remote);
  if (!r || message < WM_USER)
    return 0;
  std::string name;
  if (message >= FIRST_REGISTERED_MESSAGE) {
    name = registered_message_name(message);
    if (name.empty())
      return 0;
  }
  const Request request{MAGIC, OP_SEND, message, static_cast<uint32_t>(name.size()), static_cast<uint64_t>(wParam),
                        static_cast<int64_t>(lParam)};
  Reply reply{};
  if (!exchange(r->path, request, name, &reply, SEND_TIMEOUT_MS)) {
    std::fprintf(stderr, "quimbalt: the other copy of the program did not answer\n");
    return 0;
  }
  return static_cast<LRESULT>(reply.result);
}

BOOL ipc_call(HWND remote, RemoteCall call)
{
  const RemoteWindow* r = remotes.get(remote);
  if (!r)
    return FALSE;
  const Request request{MAGIC, OP_CALL, static_cast<uint32_t>(call), 0, 0, 0};
  Reply reply{};
  return exchange(r->path, request, {}, &reply, SEND_TIMEOUT_MS) && reply.ok && reply.result ? TRUE : FALSE;
}

HWND ipc_find(const char* class_name, const char* title)
{
  const std::string path = socket_path("qwin-", class_name);
  if (path.empty())
    return nullptr;
  const std::string name = title ? std::string(title).substr(0, MAX_NAME) : std::string{};
  const Request request{MAGIC, OP_FIND, 0, title ? static_cast<uint32_t>(name.size()) : ANY_TITLE, 0, 0};
  Reply reply{};
  if (!exchange(path, request, name, &reply, FIND_TIMEOUT_MS) || !reply.ok)
    return nullptr;
  return remote_for(path);
}

std::string ipc_address_of(HWND hwnd)
{
  if (ipc_is_remote(hwnd))
    return remotes.get(hwnd)->path;
  const Window* w = window_get(hwnd);
  if (!w || is_child(*w) || w->owner)
    return {};
  if (!w->destroying)
    ipc_publish(hwnd, w->cls->name); // a window may speak to others before its creation ends
  for (const Published& p : published) {
    if (p.hwnd == hwnd)
      return p.path;
  }
  return {};
}

HWND ipc_window_at(const std::string& address)
{
  for (const Published& p : published) {
    if (p.path == address)
      return p.hwnd;
  }
  return address.empty() ? nullptr : remote_for(address);
}

std::vector<std::string> ipc_other_addresses()
{
  const std::string folder = linked ? socket_folder() : std::string();
  if (folder.empty())
    return {};
  std::vector<std::string> found;
  DIR* dir = opendir(folder.c_str());
  if (!dir)
    return {};
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.rfind("qwin-", 0) != 0 || name.size() < 10 || name.compare(name.size() - 5, 5, ".sock") != 0)
      continue;
    const std::string path = folder + "/" + name;
    if (std::none_of(published.begin(), published.end(), [&](const Published& p) { return p.path == path; }))
      found.push_back(path);
  }
  closedir(dir);
  std::sort(found.begin(), found.end());
  return found;
}

bool ipc_carry(const std::string& address, bool post, const std::string& data, LRESULT* result)
{
  if (data.size() > MAX_CARRIED)
    return false;
  const Request request{MAGIC, post ? OP_CARRY_POST : OP_CARRY_SEND, 0, static_cast<uint32_t>(data.size()), 0, 0};
  Reply reply{};
  if (!exchange(address, request, data, &reply, SEND_TIMEOUT_MS, true) || !reply.ok)
    return false;
  *result = static_cast<LRESULT>(reply.result);
  return true;
}

void ipc_reset()
{
  close_all();
  remotes.clear();
  linked = false;
}

void ipc_link_to_other_programs(bool on) { linked = on; }

} // namespace win::detail

namespace win {

using namespace detail;

HWND FindWindow(LPCSTR class_name, LPCSTR title)
{
  if (!class_name || IS_INTRESOURCE(class_name))
    return nullptr;
  for (HWND hwnd : top_level_windows()) {
    const Window* w = window_get(hwnd);
    if (w && !w->destroying && equal_nocase(w->cls->name, class_name) && (!title || equal_nocase(w->text, title)))
      return hwnd;
  }
  return ipc_find(class_name, title);
}

HINSTANCE GetPreviousInstance(LPCSTR module_name)
{
  const std::string path = socket_path("qmod-", module_name ? module_name : "");
  if (path.empty())
    return nullptr;
  for (const Published& claim : instance_claims) {
    if (claim.path == path)
      return nullptr;
  }
  if (const int fd = listen_on(path); fd >= 0) {
    instance_claims.push_back({nullptr, path, fd});
    return nullptr;
  }
  const int other = connect_to(path);
  if (other < 0)
    return nullptr;
  close(other);
  return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(1));
}

} // namespace win
