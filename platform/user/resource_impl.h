// Lookup of registered resources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/user/resource.h"

namespace win::detail {

struct MenuResourceItem {
  UINT flags;
  UINT id;
  std::string text;
};

struct DialogItemResource {
  std::string class_name;
  WORD id;
  std::string text;
  DWORD style;
  RECT units; // left, top, right, bottom in dialog units
};

struct DialogResource {
  std::string caption;
  DWORD style;
  SIZE units;
  std::string font_face; // empty: the System font
  int font_points;
  std::vector<DialogItemResource> items;
};

struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

const std::vector<MenuResourceItem>* resource_menu(LPCSTR name);
const std::vector<ACCEL>* resource_accelerators(LPCSTR name);
const IconImage* resource_icon(LPCSTR name);
const DialogResource* resource_dialog(LPCSTR name);
void resources_reset();

} // namespace win::detail
