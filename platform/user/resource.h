// The program's resources: menus, accelerator tables, dialog templates and icons, registered by its resource script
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

// Dialog template styles (with the WS_ styles of the frame).
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;

// One control of a dialog template, its rectangle in dialog units. The class is a built-in one
// ("static", "button", "edit", "listbox", "combobox", "scrollbar") or a registered class.
struct DialogItemTemplate {
  LPCSTR class_name;
  WORD id;
  LPCSTR text;
  DWORD style; // WS_CHILD and WS_VISIBLE unless the control starts hidden
  short x;
  short y;
  short cx;
  short cy;
};

// A dialog template: the frame, its size in dialog units, and the font whose base units convert
// dialog units (null face: the System font).
struct DialogTemplate {
  LPCSTR caption;
  DWORD style;
  short cx;
  short cy;
  LPCSTR font_face;
  int font_points;
  std::span<const DialogItemTemplate> items;
};

// Names compare without regard to case; a second registration replaces the first. False when the
// data is malformed (an unterminated popup, an empty table, an icon of the wrong size).
bool RegisterMenuResource(LPCSTR name, std::span<const MenuTemplateItem> items);
bool RegisterDialogResource(LPCSTR name, const DialogTemplate& dialog);
bool RegisterAcceleratorResource(LPCSTR name, std::span<const ACCEL> entries);
// Pixels are 0xAARRGGBB, rows from the top; alpha below 128 is transparent.
bool RegisterIconResource(LPCSTR name, int width, int height, std::span<const uint32_t> pixels);

} // namespace win
