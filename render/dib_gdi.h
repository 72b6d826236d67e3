// The DIB operations that need the display: conversion to and from device-dependent
// bitmaps, copies to a device context, remapping to a palette and palettes from DIBs.
#pragma once

#include "platform/gdi/bitmap.h"
#include "render/dib.h"

// Table form for dib_to_bitmap: let the DIB's compression choose.
inline constexpr int DIB_TABLE_FORM_CHOOSE = -1;

// A new DIB of the bitmap's size with that compression and bit count (0: the bitmap's
// planes x bits per pixel), its colours through the palette (null: the stock default
// palette) in the table form; null on failure.
DibInfoHeader* dib_from_bitmap(win::HBITMAP bitmap, uint32_t compression, int bit_count, win::HPALETTE palette,
                               int table_form);
// A bitmap for the screen; null for a null DIB or one the display cannot read.
win::HBITMAP dib_to_bitmap(const DibInfoHeader* dib, win::HPALETTE palette, int table_form);
// A new DIB with that bit count and compression, through a bitmap; null on failure.
DibInfoHeader* dib_convert(const DibInfoHeader* dib, int bit_count, uint32_t compression);
// StretchDIBits of the DIB; a source size of (-1, -1) is the DIB's size, a destination
// size of (-1, -1) the source size. 0 for a null DIB.
int dib_stretch_blit(win::HDC dc, int dest_x, int dest_y, int dest_width, int dest_height, const DibInfoHeader* dib,
                     int src_x, int src_y, int src_width, int src_height, win::DWORD rop, int table_form);
// Gives the DIB the palette's entries as its colour table and every pixel the nearest
// entry. Its block may move: the result is the DIB's address afterwards (the DIB as it
// was when either is null, the pixels cannot hold the palette's indices, or the block
// cannot grow).
DibInfoHeader* dib_map_to_palette(DibInfoHeader* dib, win::HPALETTE palette);
// A palette of the DIB's colour table; without one, the screen's halftone palette.
win::HPALETTE dib_palette_from_colors(const DibInfoHeader* dib);
// A new palette with the same entries; null for a null or empty palette.
win::HPALETTE dib_copy_palette(win::HPALETTE palette);
// On a palette display of at most 256 entries, rewrites the palette to the display's
// size: the reserved entries at both ends name the system colours, the others are the
// palette's colours as realized, never collapsed.
void dib_make_identity_palette(win::HPALETTE palette);
