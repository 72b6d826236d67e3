// GetOpenFileName and GetSaveFileName: the chooser's run, its OK logic and its answer.
#include "platform/commdlg/commdlg.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/commdlg/chooser_impl.h"
#include "platform/commdlg/win_path.h"
#include "platform/dir_list.h"
#include "platform/files.h"
#include "platform/host/host.h"
#include "platform/text_util.h"
#include "platform/user/class_impl.h"
#include "platform/user/messages.h"
#include "platform/user/modal_impl.h"
#include "platform/user/msgbox.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

constexpr char CHOOSER_CLASS[] = "QuimbaltFileChooser";
constexpr DWORD CHOOSER_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Cleared at the start of each run, so a cancel leaves 0 and an older failure is not reported
// again.
DWORD last_error = 0;

// Compares for equality, so it relies on GetFileAttributes giving a folder this one bit and no
// other.
bool is_folder(const std::string& path) { return GetFileAttributes(path.c_str()) == FILE_ATTRIBUTE_DIRECTORY; }

bool exists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The folder as the host spells it, so a name typed in other letters shows as it is on disk.
std::string spelled_on_disk(const std::string& folder)
{
  // An empty host path means there is nothing on disk to copy the spelling from, so the folder
  // stays as given.
  const std::string host = host_path(folder.c_str());
  return host.empty() ? folder : windows_form(host);
}

// Patterns typed into the name field win over the chosen filter. Indexing is valid because
// filters_parse returns at least one filter and run_chooser keeps the starting index in range.
const std::vector<std::string>& patterns_in_use(const Chooser& c)
{
  return c.typed_patterns.empty() ? c.filters[static_cast<size_t>(c.filter)].patterns : c.typed_patterns;
}

bool has_wildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// Characters no file name may hold.
bool valid_name(const std::string& name)
{
  for (const char ch : name) {
    // The cast keeps bytes above 127 from turning negative and being refused as control
    // characters.
    if (static_cast<unsigned char>(ch) < 32 || std::string_view("<>|\"*?").find(ch) != std::string_view::npos)
      return false;
  }
  return !name.empty();
}

// The box is owned by the chooser; the returned button matters only for the overwrite question.
int tell(const Chooser& c, const std::string& text, UINT type)
{
  return MessageBox(c.window, text.c_str(), c.caption.c_str(), type);
}

// A name without '.' in its last component gets the default extension.
std::string with_default_extension(const Chooser& c, const std::string& path)
{
  const char* ext = c.ofn->lpstrDefExt;
  // The search starts at the name, so a dot in a folder does not count: with "QSG", "C:\A.B\GAME"
  // becomes "C:\A.B\GAME.QSG", while "GAME.TXT" stays.
  if (!ext || !*ext || path.find('.', path_name_offset(path)) != std::string::npos)
    return path;
  return path + "." + ext;
}

// The checks of the flags; false (after saying why) when the chooser stays open.
bool may_choose(const Chooser& c, const std::string& path)
{
  const std::string name = path.substr(path_name_offset(path));
  if (!valid_name(name)) {
    tell(c, path + "\nThis file name is not valid.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const DWORD flags = c.ofn->Flags;
  // The folder keeps its final '\', so a file in the root is checked against "C:\" and not "C:".
  const std::string folder = path.substr(0, path_name_offset(path));
  // OFN_FILEMUSTEXIST implies the folder check, and for saving that is all it does.
  if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !is_folder(folder)) {
    tell(c, path + "\nThe folder does not exist.\nCheck the path and try again.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (!c.save && (flags & OFN_FILEMUSTEXIST) && !exists(path)) {
    tell(c, path + "\nThe file cannot be found.\nCheck the file name and try again.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Asked last, so the user confirms only a path that passed the other checks; any answer but Yes
  // keeps the chooser open.
  if (c.save && (flags & OFN_OVERWRITEPROMPT) && exists(path))
    return tell(c, path + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
  return true;
}

// Hands the chosen path to the caller; when the buffer is too small its first two bytes say
// the size needed, as the caller's retry expects.
void answer(Chooser& c, const std::string& path)
{
  OPENFILENAME& ofn = *c.ofn;
  // The extra byte is for the ending NUL.
  if (path.size() + 1 > ofn.nMaxFile) {
    if (ofn.nMaxFile >= 2) {
      // Low byte first: a path of 299 characters needs 300 bytes, 0x012C, stored as 0x2C and 0x01.
      ofn.lpstrFile[0] = static_cast<char>((path.size() + 1) & 0xFF);
      ofn.lpstrFile[1] = static_cast<char>((path.size() + 1) >> 8);
    }
    last_error = FNERR_BUFFERTOOSMALL;
    chooser_end(c, FALSE);
    return;
  }
  copy_text(path, ofn.lpstrFile, static_cast<int>(ofn.nMaxFile));
  ofn.nFileOffset = static_cast<WORD>(path_name_offset(path));
  const size_t dot = path.find_last_of('.');
  // For "C:\GAME\A.QSG" the name starts at 8, the dot is at 9 and the extension at 10. A dot in a
  // folder or at the start of the name gives 0.
  ofn.nFileExtension = dot != std::string::npos && dot > ofn.nFileOffset ? static_cast<WORD>(dot + 1) : 0;
  ofn.nFilterIndex = static_cast<DWORD>(c.filter + 1);
  ofn.Flags = c.read_only ? ofn.Flags | OFN_READONLY : ofn.Flags & ~OFN_READONLY;
  // Remembered only on success; a cancelled run leaves the next starting folder as it was.
  chooser_last_folder() = c.folder;
  chooser_end(c, TRUE);
}

// Tries the caller's folder, then the last chooser's, then the current one; a folder that is not
// there falls through to the next.
std::string starting_folder(const OPENFILENAME& ofn)
{
  if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir) {
    const std::string folder = path_resolve(spelled_on_disk("."), ofn.lpstrInitialDir);
    if (is_folder(folder))
      return spelled_on_disk(folder);
  }
  // Checked again because the folder may have been removed since the last run.
  if (!chooser_last_folder().empty() && is_folder(chooser_last_folder()))
    return chooser_last_folder();
  std::error_code error;
  const std::string here = std::filesystem::current_path(error).string();
  return error ? "C:\\" : windows_form(here);
}

BOOL run_chooser(OPENFILENAME* ofn, bool save)
{
  last_error = 0;
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) {
    last_error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  // Evaluated left to right: video is started only when there is no host window yet, and the class
  // is registered only once a window is possible.
  if (!ofn->lpstrFile || ofn->nMaxFile == 0 || (!host_window_exists() && !host_video_init()) || !class_register_own(CHOOSER_CLASS, chooser_proc, CS_DBLCLKS)) {
    last_error = CDERR_INITIALIZATION;
    return FALSE;
  }
  Chooser c;
  c.ofn = ofn;
  c.save = save;
  // The owner may be a child control, so its top-level window is used; an unknown handle means no
  // owner.
  c.owner = window_get(ofn->hwndOwner) ? top_level_of(ofn->hwndOwner) : nullptr;
  c.caption = ofn->lpstrTitle ? ofn->lpstrTitle : save ? "Save As" : "Open";
  c.filters = filters_parse(ofn->lpstrFilter);
  // From 1-based to 0-based: with three filters, 2 gives 1, while 0 or 4 falls back to the first.
  c.filter = ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= c.filters.size() ? static_cast<int>(ofn->nFilterIndex) - 1 : 0;
  // Bounded by nMaxFile, so a buffer without a NUL is not read past its end.
  c.name = std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
  c.caret = c.name.size();
  c.read_only = (ofn->Flags & OFN_READONLY) != 0;
  // Must follow the filter setup, because listing the folder's files uses the patterns in use.
  chooser_enter_folder(c, starting_folder(*ofn));

  const RECT at = modal_place(c.owner, CHOOSER_STYLE, modal_frame_size(CHOOSER_STYLE, chooser_client_size()));
  const std::vector<HWND> disabled = modal_disable(c.owner, false);
  // Registered before the window exists, since creating it already sends messages to chooser_proc.
  // The chooser is a local, so it must be unregistered before returning.
  chooser_register(&c);
  c.window = CreateWindowEx(0, CHOOSER_CLASS, c.caption.c_str(), CHOOSER_STYLE, at.left, at.top, at.right - at.left,
                            at.bottom - at.top, c.owner, nullptr, nullptr, nullptr);
  if (Window* w = window_get(c.window)) {
    w->overlay = chooser_paint;
    ShowWindow(c.window, SW_SHOW);
    modal_loop(c.window, c.done);
  } else {
    last_error = CDERR_INITIALIZATION;
  }
  // The owner is enabled before the chooser is destroyed, so that activation can return to it.
  modal_enable(disabled);
  DestroyWindow(c.window);
  chooser_unregister(&c);
  // A loop that ended without chooser_end counts as a cancel.
  return c.done ? c.result : FALSE;
}

} // namespace

std::string& chooser_last_folder()
{
  static std::string folder;
  return folder;
}

void choosers_reset()
{
  chooser_last_folder().clear();
  last_error = 0;
}

// Only marks the run as finished; run_chooser destroys the window. The empty message wakes a loop
// that is waiting for input, so it sees the flag.
void chooser_end(Chooser& c, BOOL result)
{
  c.result = result;
  c.done = true;
  PostMessage(c.window, WM_NULL, 0, 0);
}

void chooser_enter_folder(Chooser& c, const std::string& folder)
{
  c.folder = folder;
  c.tree.clear();
  const std::vector<std::string> parts = path_components(folder);
  // For "C:\GAME\SAVES" the depths are 0, 1 and 2, SAVES is current, and its subfolders follow at
  // depth 3.
  for (size_t i = 0; i < parts.size(); ++i)
    c.tree.push_back({parts[i], static_cast<int>(i)});
  c.tree_current = static_cast<int>(parts.size()) - 1;
  for (std::string& sub : dir_list_folders(folder))
    c.tree.push_back({std::move(sub), static_cast<int>(parts.size())});
  c.tree_place = {c.tree_current, 0};

  c.files.clear();
  const FileFilter in_use{"", patterns_in_use(c)};
  // Lists every file once and filters afterwards, so a name that fits two patterns does not appear
  // twice.
  for (std::string& name : dir_list_files(path_join(folder, "*"))) {
    if (filter_matches(in_use, name))
      c.files.push_back(std::move(name));
  }
  c.file_place = {};
}

// Tries the typed text as a pattern, then as a folder, then as a file.
void chooser_accept(Chooser& c)
{
  std::string text = c.name;
  // Text of blanks only is erased whole here; the next line then finds nothing, and npos + 1 wraps
  // to 0.
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  if (text.empty())
    return;
  const std::string path = path_resolve(c.folder, text);
  const std::string name = path.substr(path_name_offset(path));
  if (has_wildcard(name)) {
    // A pattern lists the files it matches, in the folder it names.
    const std::string folder = path.substr(0, path_name_offset(path));
    if (is_folder(folder)) {
      // Set before entering the folder, which filters its files by these patterns.
      c.typed_patterns = filter_patterns(name);
      chooser_enter_folder(c, spelled_on_disk(folder));
      c.name = name;
      c.caret = c.name.size();
    }
    return;
  }
  // Tested before the default extension is added, so typing "SAVES" opens that folder instead of
  // choosing "SAVES.QSG".
  if (is_folder(path)) {
    chooser_enter_folder(c, spelled_on_disk(path));
    c.name.clear();
    c.caret = 0;
    return;
  }
  // The extension comes first, so the existence and overwrite checks see the name that is
  // returned.
  const std::string chosen = with_default_extension(c, path);
  if (may_choose(c, chosen))
    answer(c, chosen);
}

} // namespace win::detail

namespace win {

BOOL GetOpenFileName(OPENFILENAME* ofn) { return detail::run_chooser(ofn, false); }

BOOL GetSaveFileName(OPENFILENAME* ofn) { return detail::run_chooser(ofn, true); }

DWORD CommDlgExtendedError() { return detail::last_error; }

} // namespace win
