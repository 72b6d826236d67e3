// The graphics driver's display half: the one logical palette of the program,
// copies of 8-bit DIB buffers to a window through it, palette animation and the
// display tests. Pixel values reach the display unchanged: entries 0-9 and
// 246-255 are the system's colours, 10-245 the current picture's, and every
// buffer's colour table maps pixel i to palette entry i.
#pragma once

#include "platform/gdi/palette.h"
#include "platform/windef.h"
#include "render/dib.h"
#include "render/gdrv.h"

// Records the instance and the target window; creates the palette unless one exists.
void gdrv_init(win::HINSTANCE instance, win::HWND window);
// Deletes the palette.
void gdrv_shutdown();
// Later copies and display tests use window; returns the previous target.
win::HWND gdrv_set_target_window(win::HWND window);
win::HWND gdrv_get_target_window();
// Rebuilds the identity palette with entries 10-245 from colours (256 blue, green,
// red entries), or with the system's colours when colours is null.
void gdrv_set_palette(const DibColour* colours);
void gdrv_focus_gained();
void gdrv_focus_lost();

// Copies to the target window; the buffer must be a DIB buffer. Source position
// first, size last; rectangles count rows from the top.
void gdrv_blit(const BufferHeader* header, int x, int y);
void gdrv_blit_rect(const BufferHeader* header, int src_x, int src_y, int dest_x, int dest_y, int width, int height);
// Height of a window's client area, 0 for no window: where the board surface
// window's copy of the scene begins.
int gdrv_window_client_height(win::HWND window);

// AnimatePalette on the logical palette: entries first .. first + count - 1.
void palette_animate(int first, int count, const PaletteEntry* entries);
// 1 when the target window's display is a palette device of 256 entries.
int palette_device_can_animate();
// 1 when the target window's display has 16 colours.
int palette_device_is_16_colour();
