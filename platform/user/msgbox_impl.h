// The open message boxes, for the test hooks.
#pragma once

#include <string>
#include <vector>

#include "platform/windef.h"

namespace win::detail {

struct MessageBoxView {
  HWND box;
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
};

// The innermost open message box, if any.
bool message_box_open(MessageBoxView* view);
// The screen rectangle of the open box's button that gives this result (empty when none does).
RECT message_box_button_rect(int result);

} // namespace win::detail
