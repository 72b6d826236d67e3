// Dynamic Data Exchange: the messages of a conversation between a client and a server window, and
// the broadcast by which a client finds its servers.
//
// Parameter layouts (the word parameter is always the sending window):
//   WM_DDE_INITIATE  sent to HWND_BROADCAST; low word the application atom, high word the topic
//                    atom (0: any)
//   WM_DDE_ACK       sent in answer to an initiate: low word the application, high word the topic
//                    atom; posted in answer to an execute: low word the status (bit 15 the
//                    acknowledgement flag, DDE_FACK), high word the command block
//   WM_DDE_EXECUTE   posted; low word 0, high word a GMEM_DDESHARE block holding the commands
//   WM_DDE_DATA      posted; low word the item atom, high word a GMEM_DDESHARE data block, which
//                    the receiver frees
//   WM_DDE_TERMINATE posted; long parameter 0
//
// Between processes the layer carries the texts of the atoms and the bytes of the blocks with the
// message, and the receiving side gets atoms and blocks of its own; the acknowledgement of an
// execute returns the sender's own block. Only unowned top-level windows take part across
// processes. Other DDE messages stay within the program.
#pragma once

#include "platform/windef.h"

namespace win {

inline constexpr UINT WM_DDE_INITIATE = 0x03E0;
inline constexpr UINT WM_DDE_TERMINATE = 0x03E1;
inline constexpr UINT WM_DDE_ACK = 0x03E4;
inline constexpr UINT WM_DDE_DATA = 0x03E5;
inline constexpr UINT WM_DDE_EXECUTE = 0x03E8;

inline constexpr WORD DDE_FACK = 0x8000;

// SendMessage to it reaches every top-level window of the program and, with WM_DDE_INITIATE, the
// published windows of the user's other programs, one after the other.
inline const HWND HWND_BROADCAST = reinterpret_cast<HWND>(0xFFFF);

} // namespace win
