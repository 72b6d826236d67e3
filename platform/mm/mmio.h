// Multimedia file reading: files opened by path and read in pieces.
#pragma once

#include <cstdio>  // SEEK_SET, SEEK_CUR, SEEK_END: the origins of mmioSeek

#include "platform/windef.h"

namespace win {

struct HMMIO__;
using HMMIO = HMMIO__*;
// Buffered and memory-file I/O are not offered; the info argument is always null.
struct MMIOINFO;
using MMRESULT = UINT;

inline constexpr DWORD MMIO_READ = 0x00000000;
inline constexpr MMRESULT MMSYSERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;

// Opens an existing file for reading (the only mode); null when it cannot be opened.
HMMIO mmioOpen(LPSTR file_name, MMIOINFO* info, DWORD flags);
// The new position from the start of the file, or -1.
LONG mmioSeek(HMMIO file, LONG offset, int origin);
// Bytes read: fewer than asked at the end of the file, -1 on an unknown handle.
LONG mmioRead(HMMIO file, char* buffer, LONG count);
MMRESULT mmioClose(HMMIO file, UINT flags);

} // namespace win
