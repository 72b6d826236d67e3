/*
 * Wraps the _lopen family of file calls in multimedia handles. mmioOpen enters the file in a table
 * and hands out its key as the handle; the other calls look the key up first and fail on an
 * unknown one.
 */
#include "platform/mm/mmio.h"

#include <map>

#include "platform/files.h"

namespace win {
namespace {

struct MmioFile {
  HFILE file = HFILE_ERROR;
};

// Handles are never reused, so a closed one finds nothing.
class MmioFiles {
public:
  HMMIO add(MmioFile f)
  {
    // Counting starts at 1, so no handle equals the null that mmioOpen returns on failure.
    files_[++last_] = f;
    return reinterpret_cast<HMMIO>(last_);
  }
  const MmioFile* get(HMMIO h) const
  {
    const auto it = files_.find(reinterpret_cast<uintptr_t>(h));
    return it == files_.end() ? nullptr : &it->second;
  }
  void remove(HMMIO h) { files_.erase(reinterpret_cast<uintptr_t>(h)); }

private:
  std::map<uintptr_t, MmioFile> files_;
  uintptr_t last_ = 0;
};

MmioFiles& open_files()
{
  static MmioFiles table;
  return table;
}

} // namespace

HMMIO mmioOpen(LPSTR file_name, MMIOINFO* info, DWORD flags)
{
  if (file_name == nullptr || info != nullptr || flags != MMIO_READ)
    return nullptr;
  const HFILE file = _lopen(file_name, OF_READ);
  if (file == HFILE_ERROR)
    return nullptr;
  return open_files().add(MmioFile{file});
}

LONG mmioSeek(HMMIO handle, LONG offset, int origin)
{
  const MmioFile* f = open_files().get(handle);
  if (f == nullptr)
    return -1;
  // Translates the C library's origins into those of _llseek.
  switch (origin) {
  case SEEK_SET: return _llseek(f->file, offset, FILE_BEGIN);
  case SEEK_CUR: return _llseek(f->file, offset, FILE_CURRENT);
  case SEEK_END: return _llseek(f->file, offset, FILE_END);
  default: return -1;
  }
}

LONG mmioRead(HMMIO handle, char* buffer, LONG count)
{
  const MmioFile* f = open_files().get(handle);
  // A negative count must be stopped before the cast, which would turn -1 into 4294967295.
  if (f == nullptr || buffer == nullptr || count < 0)
    return -1;
  return static_cast<LONG>(_lread(f->file, buffer, static_cast<uint32_t>(count)));
}

MMRESULT mmioClose(HMMIO handle, UINT)
{
  const MmioFile* f = open_files().get(handle);
  if (f == nullptr)
    return MMSYSERR_INVALHANDLE;
  // The file is closed first because f points into the entry that remove destroys.
  _lclose(f->file);
  open_files().remove(handle);
  return MMSYSERR_NOERROR;
}

} // namespace win
