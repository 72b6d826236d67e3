// Icons and cursors: the system's, and the program's icon resources.
#include <map>

#include "platform/gdi/display_impl.h"
#include "platform/gdi/gdi_impl.h"
#include "platform/handles.h"
#include "platform/rect.h"
#include "platform/user/cursor.h"
#include "platform/user/icon_impl.h"

namespace win::detail {
namespace {

// Owns the icon objects. The two maps below only remember handles, so a handle found in them is
// looked up here again before it is returned.
HandleTable<HICON, Icon> icons;
std::map<uintptr_t, HICON> system_handles;       // by resource number
// Keyed by the image's address, not its contents: a second load finds its handle only when
// resource_icon returns the same pointer.
std::map<const IconImage*, HICON> resource_handles; // one handle per loaded resource

// The standard application icon: a window with a blue title bar.
IconImage application_icon()
{
  // Pixels are 0xAARRGGBB, row by row. The zero fill leaves alpha 0 outside the window shape,
  // which DrawIcon skips.
  IconImage image{32, 32, std::vector<uint32_t>(32 * 32, 0)};
  for (int y = 3; y < 29; ++y) {
    for (int x = 2; x < 30; ++x) {
      const bool border = y == 3 || y == 28 || x == 2 || x == 29;
      const bool title = y >= 4 && y < 9;
      // The border is tested first: at x 2, y 5 both flags hold and the pixel is black.
      image.pixels[y * 32 + x] = border ? 0xFF000000 : title ? 0xFF000080 : 0xFFFFFFFF;
    }
  }
  return image;
}

// The icon passed in is stored only when the number has no live handle; otherwise it is dropped
// and the earlier handle returned.
HICON system_object(uintptr_t number, Icon icon)
{
  const auto it = system_handles.find(number);
  if (it != system_handles.end() && icons.get(it->second))
    return it->second;
  const HICON handle = icons.add(std::make_unique<Icon>(std::move(icon)));
  system_handles[number] = handle;
  return handle;
}

} // namespace

const Icon* icon_get(HICON icon) { return icons.get(icon); }

void icons_reset()
{
  icons.clear();
  system_handles.clear();
  resource_handles.clear();
}

} // namespace win::detail

namespace win {

using namespace detail;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
  if (instance || !IS_INTRESOURCE(name))
    return nullptr;
  const auto number = reinterpret_cast<uintptr_t>(name);
  // The image stays empty, which is how DrawIcon recognises and refuses a cursor.
  if (name == IDC_ARROW)
    return system_object(number, Icon{{}, CursorShape::ARROW});
  if (name == IDC_WAIT)
    return system_object(number, Icon{{}, CursorShape::WAIT});
  return nullptr;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
  if (!instance) {
    // The offset used below lies above every cursor key, since LoadCursor accepts only 16-bit
    // numbers.
    if (name != IDI_APPLICATION)
      return nullptr;
    // Icons and cursors share numbers: keep the icon apart from the arrow cursor.
    return system_object(0x10000 + reinterpret_cast<uintptr_t>(name), Icon{application_icon(), CursorShape::NONE});
  }
  const IconImage* image = resource_icon(name);
  if (!image)
    return nullptr;
  const auto it = resource_handles.find(image);
  if (it != resource_handles.end() && icons.get(it->second))
    return it->second;
  // The icon holds its own copy of the pixels.
  const HICON handle = icons.add(std::make_unique<Icon>(Icon{*image, CursorShape::NONE}));
  resource_handles[image] = handle;
  return handle;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon)
{
  const DeviceContext* dc = dc_get(hdc);
  const Icon* found = icon_get(icon);
  if (!dc || !found || found->image.pixels.empty())
    return FALSE;
  const IconImage& image = found->image;
  const POINT origin = dc_origin(*dc);
  // Box and clip parts are both in screen coordinates, so x and y are first shifted by the device
  // context's origin.
  const RECT box{origin.x + x, origin.y + y, origin.x + x + image.width, origin.y + y + image.height};
  Display& d = display();
  for (const RECT& part : dc_clip(*dc)) {
    const RECT r = rect_intersect(part, box);
    if (rect_empty(r))
      continue;
    for (LONG sy = r.top; sy < r.bottom; ++sy) {
      for (LONG sx = r.left; sx < r.right; ++sx) {
        // Indexed from the box, not the clipped part: with the box at 100 and the part starting at
        // 110, drawing starts at image column 10.
        const uint32_t pixel = image.pixels[static_cast<size_t>(sy - box.top) * image.width + (sx - box.left)];
        // Alpha is a threshold, not a blend: 127 is skipped, 128 is drawn in full.
        if ((pixel >> 24) < 128)
          continue;
        d.pixels[static_cast<size_t>(sy - d.origin.y) * d.width + (sx - d.origin.x)] =
            display_nearest_static(RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8),
                                       static_cast<BYTE>(pixel)));
      }
    }
    host_screen_touch(rect_offset(r, -d.origin.x, -d.origin.y));
  }
  return TRUE;
}

} // namespace win
