/*
 * Formats the failed condition with its module and line, shows it and then a termination notice in
 * boxes captioned with the program's file name, and ends the process.
 */
#include "win16/assertion.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"

namespace {

// The boxes stop the whole system while the program has no window of its own to hold.
void error_box(const char* text)
{
  char path[260] = {};
  win::GetModuleFileName(nullptr, path, sizeof path);
  const char* slash = std::strrchr(path, '\\');
  const char* caption = slash != nullptr ? slash + 1 : path;
  const bool has_window = win::GetWindow(win::GetDesktopWindow(), win::GW_CHILD) != nullptr;
  win::MessageBox(nullptr, text, caption, win::MB_OK | win::MB_ICONHAND | (has_window ? win::MB_TASKMODAL : win::MB_SYSTEMMODAL));
}

} // namespace

void assertion_failed(const char* condition, const char* module, int line)
{
  static constexpr char FORMAT[] = "Assertion failed: %s, file %s, line %d";
  // This call only measures the text. A negative length or a failed allocation leaves text null,
  // and the short fixed message is shown instead.
  const int length = std::snprintf(nullptr, 0, FORMAT, condition, module, line);
  char* text = length < 0 ? nullptr : static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
  if (text != nullptr)
    std::snprintf(text, static_cast<size_t>(length) + 1, FORMAT, condition, module, line);
  error_box(text != nullptr ? text : "Assertion failed");
  std::free(text);
  error_box("Abnormal program termination");
  // _Exit runs no atexit handlers or static destructors, so no cleanup code works on state that
  // has just failed a check.
  std::_Exit(3);
}
