// The message queue's internal side: input messages, registered message names, waiting.
#pragma once

#include <functional>
#include <string>

#include "platform/user/messages.h"

namespace win::detail {

// An input message, with the left or right key behind VK_SHIFT, VK_CONTROL or VK_MENU (or 0).
// A key message has no window of its own until it is taken: it goes to the focus of that moment.
// A mouse message neither: it goes to the capture or the window under its point as they stand
// when it is taken, as a press's handler that takes the capture gets the moves queued behind it.
struct InputMessage {
  MSG msg;
  int specific_key;
  bool to_focus = false;
  bool to_pointer = false;
  bool activates_program = false; // the click that the host's focus came with
};

// Queues an input message behind the other input messages.
void queue_post_input(const InputMessage& input);
inline constexpr UINT FIRST_REGISTERED_MESSAGE = 0xC000;
inline constexpr UINT LAST_REGISTERED_MESSAGE = 0xFFFF;

// The text a registered message was registered with, or empty.
std::string registered_message_name(UINT message);
// The number registered for name, or 0: looks up without registering.
UINT registered_message_of(const std::string& name);
// Host events, messages from other programs and a due frame; the body of every queue call.
void queue_pump();
// Lets a test feed a loop that waits for input: called when a waiting call finds nothing to take.
// Returning false means that the test has nothing more to give.
void queue_set_idle_hook(std::function<bool()> hook);
void queue_set_peek_hook(std::function<bool()> hook);
void queue_reset();

// The first due timer message of the window or its children (any window: null), moved on to its
// next period when removed; false when none is due.
bool timer_take(MSG* out, HWND filter, bool remove);
void timers_reset();

} // namespace win::detail
