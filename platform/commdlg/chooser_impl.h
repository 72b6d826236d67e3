// The file chooser's record, shared by its window, its OK logic and the test hooks.
#pragma once

#include <string>
#include <vector>

#include "platform/commdlg/commdlg.h"
#include "platform/commdlg/file_filter.h"
#include "platform/ui_test.h"
#include "platform/user/item_list_impl.h"

namespace win::detail {

using ChooserPart = test::FileChooserPart;

struct FolderLine {
  std::string name;
  int depth;
};

struct Chooser {
  HWND window = nullptr;
  HWND owner = nullptr;
  OPENFILENAME* ofn = nullptr;
  bool save = false;
  std::string caption;
  std::vector<FileFilter> filters;
  int filter = 0;
  std::vector<std::string> typed_patterns; // a pattern typed as the name replaces the filter's
  std::string folder;                      // Windows form
  std::vector<FolderLine> tree;            // the folder's ancestors, itself, its sub-folders
  int tree_current = 0;                    // the line of the folder itself
  std::vector<std::string> files;
  ListPlace file_place;
  ListPlace tree_place;
  std::string name;
  size_t caret = 0;
  ChooserPart focus = ChooserPart::NAME;
  ChooserPart pressed = ChooserPart::NONE; // a button or box held down by the mouse
  bool read_only = false;
  bool done = false;
  BOOL result = FALSE;
};

// Lists the folder (Windows form) and shows it in the tree.
void chooser_enter_folder(Chooser& c, const std::string& folder);
// OK with the name field's text: a pattern, a folder, or the file chosen (which ends the chooser).
void chooser_accept(Chooser& c);
void chooser_end(Chooser& c, BOOL result);
// Where the chooser last was, for the next one that names no folder.
std::string& chooser_last_folder();

// The open chooser's window procedure and its painter.
LRESULT chooser_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void chooser_paint(HWND hwnd);
SIZE chooser_client_size();
// The chooser is open from register to unregister; its window finds it by its handle.
void chooser_register(Chooser* c);
void chooser_unregister(Chooser* c);

// For the test hooks: the innermost open chooser, and where one of its parts lies on the screen
// (a row of a list by index; empty when not shown).
const Chooser* chooser_open();
RECT chooser_part_rect(ChooserPart part, int index);
// Back to no chooser having run.
void choosers_reset();

} // namespace win::detail
