// The program's resources: menus, accelerator tables and icons, registered by its resource script
// at start-up and loaded by name or number (MAKEINTRESOURCE) as from a resource file.
#pragma once

#include <span>

#include "platform/windef.h"

namespace win {

// Menu item flags (templates and menu calls).
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_END = 0x0080; // templates: the last item of its popup
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// One item of a menu template, in the order of a resource file: an MF_POPUP item is followed by
// the items of its popup, the last of which carries MF_END; the last top-level item carries it too.
struct MenuTemplateItem {
  UINT flags;
  UINT id;
  LPCSTR text; // "&" marks the mnemonic, "\t" begins the accelerator's text
};

// Accelerator entries.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;
  WORD key; // a virtual key with FVIRTKEY, else a character
  WORD cmd;
};

// Names compare without regard to case; a second registration replaces the first. False when the
// data is malformed (an unterminated popup, an empty table, an icon of the wrong size).
bool RegisterMenuResource(LPCSTR name, std::span<const MenuTemplateItem> items);
bool RegisterAcceleratorResource(LPCSTR name, std::span<const ACCEL> entries);
// Pixels are 0xAARRGGBB, rows from the top; alpha below 128 is transparent.
bool RegisterIconResource(LPCSTR name, int width, int height, std::span<const uint32_t> pixels);

} // namespace win
