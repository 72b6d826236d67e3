// Photographs the setup program's status box on a real X display for review: status_shots <dir>
// writes status_box.png (the box alone, as during the copy) and status_error.png (a failure's box
// opened over it). Fails when either is not shown whole on the host window.
#include <cstdio>
#include <string>

#include "platform/ui_test.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "setup/setup.h"
#include "setup/setup_state.h"
#include "tests/host_screen.h"
#include "tests/frame_png.h"

using namespace win;

namespace {

int failed = 0;

void check(bool ok, const std::string& what)
{
  if (!ok) {
    std::fprintf(stderr, "status_shots: %s\n", what.c_str());
    failed = 1;
  }
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: status_shots <dir>\n");
    return 2;
  }
  const std::string dir = argv[1];
  test::prefer_headless_display();
  check(setup_register_resources(), "the resources register");
  setup_detail::state().instance = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(1));
  setup_detail::show_status_box();
  const HWND status = setup_detail::state().status_box;
  check(status && screen_is_window(status), "the status box is shown whole");
  check(save_frame_png(dir + "/status_box.png"), "status_box.png is written");

  int calls = 0;
  test::set_idle_hook([&] {
    if (calls++ == 0) {
      const auto box = test::message_box();
      check(box && screen_is_window(box->box), "the failure's box is shown whole");
      check(save_frame_png(dir + "/status_error.png"), "status_error.png is written");
      test::click_message_box_button(IDOK);
    }
    return calls < 5;
  });
  MessageBox(nullptr, "\nUnable to read from CD.\nQuimbalt was not installed.", "Installation Error:", MB_TASKMODAL);
  test::set_idle_hook(nullptr);
  check(screen_is_window(status), "the status box is shown again after the box");
  setup_detail::destroy_status_box();
  return failed;
}
