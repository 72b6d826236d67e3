/*
 * Reads a whole wave file into a global block that stays locked while the image lives, so it can
 * be played from memory. sound_load_wave opens and closes the file around read_image, which
 * measures, allocates and reads.
 */
#include "sound/sound_impl.h"

#include "platform/mm/mmio.h"

namespace {

// Far above any effect or loop; a bigger file is no wave of the game's.
constexpr win::LONG MAX_WAVE_FILE_BYTES = 64 << 20;

WaveImage read_image(win::HMMIO file)
{
  const win::LONG size = win::mmioSeek(file, 0, SEEK_END);
  if (size <= 0 || size > MAX_WAVE_FILE_BYTES)
    return {};
  WaveImage image{win::GlobalAlloc(win::GMEM_MOVEABLE, static_cast<win::DWORD>(size))};
  if (image.block == nullptr)
    return {};
  image.bytes = static_cast<char*>(win::GlobalLock(image.block));
  // A short read gives the block up again, so no half-filled image is returned.
  if (win::mmioSeek(file, 0, SEEK_SET) != 0 || win::mmioRead(file, image.bytes, size) != size)
    sound_release_wave(image);
  return image;
}

} // namespace

WaveImage sound_load_wave(const char* path)
{
  win::HMMIO file = win::mmioOpen(const_cast<char*>(path), nullptr, win::MMIO_READ);
  if (file == nullptr)
    return {};
  WaveImage image = read_image(file);
  win::mmioClose(file, 0);
  return image;
}

void sound_release_wave(WaveImage& image)
{
  if (image.block != nullptr) {
    win::GlobalUnlock(image.block);
    win::GlobalFree(image.block);
  }
  // Makes a second release of the same variable harmless; a copy of the image still holds the
  // freed block and must not be released too.
  image = {};
}
