// The help viewer's record, shared by its window, its page layout and the test hooks.
#pragma once

#include <string>
#include <vector>

#include "platform/help/help_file.h"
#include "platform/ui_test.h"
#include "platform/user/item_list_impl.h"

namespace win::detail {

using ViewerPart = test::HelpViewerPart;

// A piece of a topic's laid-out text: its line, where it starts in it, and which link it
// belongs to (-1: none).
struct TextPiece {
  int line;
  LONG x;
  std::string text;
  int link;
};

struct HelpViewer {
  HWND window = nullptr;
  std::string path;
  HelpFile file;
  bool finder = false;
  int topic = -1;           // the topic shown; -1: the contents page
  std::vector<int> history; // pages shown before, for Back
  std::string search;
  std::vector<int> found;   // the topics the search words find
  ListPlace list_place;     // in the contents or in what was found
  int scroll = 0;           // lines of the topic's text above the view
  int focused_link = -1;
  ViewerPart focus = ViewerPart::LIST;
};

// The open viewer, or null.
HelpViewer* help_viewer_open();
// The rows of the contents page: the contents list, or the titles of the topics found.
std::vector<std::string> viewer_rows(const HelpViewer& v);
// The topic's text laid out in lines for the width of the view, a blank line between
// paragraphs; links numbered in their order.
std::vector<TextPiece> viewer_layout(const HelpViewer& v);
RECT viewer_part_rect(const HelpViewer& v, ViewerPart part, int index);

LRESULT viewer_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void viewer_paint(HWND hwnd);
SIZE viewer_client_size();
// Shows the page (a topic, or -1 for the contents), remembering the one shown for Back.
void viewer_show_page(HelpViewer& v, int topic);
void viewer_close();
// The viewer's window is gone (its owner went): the viewer with it.
void viewer_destroyed(HWND hwnd);
// Back to no viewer, for the test hooks.
void viewers_reset();

} // namespace win::detail
