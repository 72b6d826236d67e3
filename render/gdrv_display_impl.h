// The display half's palette and its copies through a device context held by the
// caller, which only the driver itself and its tests use.
#pragma once

#include "platform/gdi/palette.h"
#include "platform/windef.h"
#include "render/gdrv.h"

extern win::HPALETTE gdrv_palette_handle;
// The last palette built: version 0x300, 256 entries, all black at program load.
extern win::LOGPALETTE palette_template;

// One device context of the target window held across several copies.
void gdrv_begin_draw();
void gdrv_draw_rect(const BufferHeader* header, int src_x, int src_y, int dest_x, int dest_y, int width, int height);
void gdrv_end_draw();
void gdrv_blit_rect_to(win::HDC dc, const BufferHeader* header, int src_x, int src_y, int dest_x, int dest_y,
                       int width, int height);
