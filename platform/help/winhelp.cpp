// WinHelp: finding and reading the help file, and the viewer's window.
#include "platform/help/winhelp.h"

#include <memory>

#include "platform/dirs.h"
#include "platform/files.h"
#include "platform/help/viewer_impl.h"
#include "platform/host/host.h"
#include "platform/user/class_impl.h"
#include "platform/user/input.h"
#include "platform/user/modal_impl.h"
#include "platform/user/msgbox.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Serves one help viewer at a time, held in a single static pointer. A request to show help finds
// the file, reads it whole and parses it; once all three have succeeded, the viewer's state is
// replaced and its window opened or retitled. A file that fails on the way is reported in a
// message box, and the state of a viewer already open is not replaced. State and window can end
// from either side: viewer_close drops both, while viewer_destroyed drops the state of a window
// that is already going.
constexpr char VIEWER_CLASS[] = "QuimbaltHelpViewer";
constexpr DWORD VIEWER_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr char VIEWER_CAPTION[] = "Help";
// Far above any help file of ours; a larger file is not read whole into memory.
constexpr uint32_t LARGEST_FILE = 4u << 20;

std::unique_ptr<HelpViewer> viewer;

bool is_file(const std::string& path)
{
  const uint32_t attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Keeps the trailing backslash, so a file name can be appended: C:\Games\a.exe gives C:\Games\.
// Without a backslash npos + 1 wraps to 0 and the result is empty.
std::string folder_of(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

// The file's path: as given when it names a folder, else the first of the current folder, the
// program's folder and the Windows directory that holds it; empty when none does.
std::string find_help_file(const std::string& name)
{
  if (name.find_first_of("\\/:") != std::string::npos)
    return is_file(name) ? name : std::string();
  char program[260] = "";
  GetModuleFileName(nullptr, program, sizeof program);
  char windows[260] = "";
  const uint32_t n = GetWindowsDirectory(windows, sizeof windows);
  // The length is 0 on failure and at least the buffer's size when the path does not fit; either
  // way the entry is empty and merely tries the current folder again.
  for (const std::string& folder : {std::string(), folder_of(program), n && n < sizeof windows ? std::string(windows) + "\\" : ""}) {
    if ((folder.empty() || folder.back() == '\\') && is_file(folder + name))
      return folder + name;
  }
  return {};
}

// The file's text; false when it cannot be read whole.
bool read_whole(const std::string& path, std::string* text)
{
  const HFILE file = _lopen(path.c_str(), OF_READ);
  if (file == HFILE_ERROR)
    return false;
  // The position at the end is the size. It is checked for a negative (failed) result before the
  // cast, and the seek back is needed because reading starts at the file position.
  const int32_t size = _llseek(file, 0, FILE_END);
  bool ok = size >= 0 && static_cast<uint32_t>(size) <= LARGEST_FILE && _llseek(file, 0, FILE_BEGIN) == 0;
  if (ok) {
    text->resize(static_cast<size_t>(size));
    // A short read counts as failure, though text is already resized by then. An empty file
    // passes: 0 bytes wanted, 0 read.
    ok = _lread(file, text->data(), static_cast<uint32_t>(size)) == static_cast<uint32_t>(size);
  }
  _lclose(file);
  return ok;
}

// The viewer's own word when it cannot show the file.
void complain(HWND owner, const std::string& text) { MessageBox(owner, text.c_str(), VIEWER_CAPTION, MB_OK | MB_ICONEXCLAMATION); }

std::optional<HelpFile> load(HWND owner, const char* name)
{
  const std::string path = find_help_file(name ? name : "");
  std::string text;
  if (path.empty() || !read_whole(path, &text)) {
    complain(owner, std::string("Cannot open the help file ") + (name ? name : "") + ".\nIt may be missing or unreadable.");
    return std::nullopt;
  }
  HelpParse parse = help_parse(text);
  if (!parse.file) {
    complain(owner, "The help file " + path + " is damaged.\nLine " + std::to_string(parse.line) + ": " + parse.fault + ".");
    return std::nullopt;
  }
  return std::move(parse.file);
}

bool open_window(HWND owner, const std::string& caption)
{
  // An open window is reused with a new caption; it keeps its place, size and owner from its first
  // opening.
  if (viewer->window) {
    SetWindowText(viewer->window, caption.c_str());
    return true;
  }
  const RECT at = modal_place(owner, VIEWER_STYLE, modal_frame_size(VIEWER_STYLE, viewer_client_size()));
  viewer->window = CreateWindowEx(0, VIEWER_CLASS, caption.c_str(), VIEWER_STYLE, at.left, at.top, at.right - at.left,
                                  at.bottom - at.top, owner, nullptr, nullptr, nullptr);
  Window* w = window_get(viewer->window);
  if (!w)
    return false;
  w->overlay = viewer_paint;
  return true;
}

} // namespace

HelpViewer* help_viewer_open() { return viewer.get(); }

void viewer_close()
{
  if (!viewer)
    return;
  // The handle is copied out because the reset frees the structure holding it. With the state gone
  // before the window, a viewer_destroyed call during the destruction finds nothing to do.
  const HWND window = viewer->window;
  viewer.reset();
  if (window)
    DestroyWindow(window);
}

void viewer_destroyed(HWND hwnd)
{
  // The handle is compared so that the end of another window leaves the viewer alone.
  if (viewer && viewer->window == hwnd)
    viewer.reset();
}

void viewers_reset() { viewer.reset(); }

} // namespace win::detail

namespace win {

using namespace detail;

BOOL WinHelp(HWND hwnd, LPCSTR help_file, UINT command, UINT_PTR /*data*/)
{
  // Handled before the video is started, so quitting never brings up the host; it succeeds with no
  // viewer open too.
  if (command == HELP_QUIT) {
    viewer_close();
    return TRUE;
  }
  if ((command != HELP_CONTENTS && command != HELP_FINDER) || (!host_window_exists() && !host_video_init()) ||
      !class_register_own(VIEWER_CLASS, viewer_proc, CS_DBLCLKS))
    return FALSE;
  const HWND owner = window_get(hwnd) ? top_level_of(hwnd) : nullptr;
  std::optional<HelpFile> file = load(owner, help_file);
  if (!file)
    return FALSE;
  if (!viewer)
    viewer = std::make_unique<HelpViewer>();
  // Everything but the window handle starts afresh; carrying the handle over is what lets
  // open_window reuse the window.
  const HWND window = viewer->window;
  *viewer = HelpViewer{};
  viewer->window = window;
  viewer->path = help_file;
  viewer->file = std::move(*file);
  viewer->finder = command == HELP_FINDER;
  viewer->focus = viewer->finder ? ViewerPart::SEARCH : ViewerPart::LIST;
  viewer->list_place.selected = 0;
  if (!open_window(owner, viewer->file.title.empty() ? VIEWER_CAPTION : viewer->file.title)) {
    viewer_close();
    return FALSE;
  }
  ShowWindow(viewer->window, SW_SHOW);
  SetActiveWindow(viewer->window);
  host_request_present();
  return TRUE;
}

} // namespace win
