// Keyboard and mouse input as the host delivers it, and the key state of taken messages.
#pragma once

#include "platform/host/host.h"
#include "platform/user/queue_impl.h"
#include "platform/windef.h"

namespace win::detail {

// Takes what the host has delivered and turns it into input and state changes.
void input_take_host_events();

void keyboard_host_key(const HostKey& key, bool down, bool repeat);
// The lock keys' toggled state as the host reports it with each key.
void keyboard_sync_locks(bool num_lock, bool caps_lock);
// Updates the key state that GetKeyState reports when a message leaves the queue.
void keyboard_on_message_taken(const InputMessage& taken);
// The character that TranslateMessage makes of a key, given the key state; 0 for none.
int keyboard_char_for(int vk, bool alt);
// The key is down as of the events the host has delivered (for the flags of mouse messages).
bool keyboard_async_down(int vk);
// The last WM_SYSKEYUP of VK_MENU taken ended an Alt press with no other key in between.
bool keyboard_alt_tapped();
// A menu closed by Alt: its release is no tap.
void keyboard_forget_alt_press();

// The cursor moved to a screen point; a button (0 left, 1 right, 2 middle) went down or up.
void mouse_host_motion(POINT screen);
void mouse_host_button(int button, bool down);
// A queued mouse message as it would be taken now: the capture's or the hit window's, in its
// client coordinates (screen ones outside the client area), a press turned into a double click.
// No window when it has none to go to or that window is disabled.
MSG mouse_addressed(const InputMessage& in);
// Taking it, addressed as above: click activation, the cursor shape for a move, the click
// remembered for the next. EATEN when what it sent ate the click or took its window away.
enum class MouseTaking { DELIVER, DROPPED, EATEN };
MouseTaking mouse_taken(const InputMessage& in, const MSG& msg);
// WM_MOUSEWHEEL to the focus window of the moment it is taken, for notches turned away from the
// player (negative: towards).
void mouse_host_wheel(int notches);
// The host's window gained the focus because of a click that is about to arrive; the end of the
// host's batch of events activates the program if the click did not.
void mouse_expect_activating_click();
void mouse_end_of_events();

void capture_on_window_gone(HWND hwnd);
void input_reset_keyboard();
void input_reset();

} // namespace win::detail
