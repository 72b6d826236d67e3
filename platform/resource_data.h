// Data resources of the program (bitmaps), registered by its resource script at start-up and
// found by name as in a resource file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/global_mem.h"
#include "platform/windef.h"

namespace win {

struct HRSRC__;
using HRSRC = HRSRC__*;

// Resource types.
inline const LPCSTR RT_BITMAP = reinterpret_cast<LPCSTR>(2);

// A bitmap resource: a packed DIB (information header, colour table, bits) without a file header.
// Names compare without regard to case; a second registration replaces the first.
bool RegisterBitmapResource(LPCSTR name, std::span<const uint8_t> packed_dib);
// Null when the program has no resource of that type and name.
HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
// The resource's bytes, read-only; they stay until the program ends and are never freed.
const void* LockResource(HGLOBAL loaded);
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);

} // namespace win

namespace win::test {

// Forgets every data resource.
void clear_data_resources();

} // namespace win::test
