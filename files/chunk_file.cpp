/*
 * Compares tags, reads exact byte counts and handles files of one chunk: a 6-byte header, a 6-byte
 * chunk header and the payload from offset 12. Writing and reading take the same format, so a file
 * is accepted only with the tags, version and payload size it was written with.
 */
#include "files/chunk_file.h"

#include <cstring>

// The tag has no NUL, so a string compare would run past it.
int chunk_tag_is(const char (&tag)[4], const char (&expected)[5]) { return std::memcmp(tag, expected, 4) == 0 ? 1 : 0; }

int chunk_read_whole(win::HFILE file, void* record, uint32_t size) { return win::_lread(file, record, size) == size ? 1 : 0; }

ChunkResult chunk_write_single(const char* path, const SingleChunkFormat& format, const void* payload, uint16_t size)
{
  FileHeader header;
  std::memcpy(header.tag, format.tag, sizeof header.tag);
  header.version = format.version;
  ChunkHeader chunk;
  std::memcpy(chunk.tag, format.chunk_tag, sizeof chunk.tag);
  chunk.length = size;

  const win::HFILE file = win::_lcreat(path, 0);
  if (file == win::HFILE_ERROR)
    return CHUNK_FAILED;
  // A short write makes the close discard the new file, so the old one stays as it was.
  const bool written = win::_lwrite(file, &header, sizeof header) == sizeof header &&
                       win::_lwrite(file, &chunk, sizeof chunk) == sizeof chunk &&
                       win::_lwrite(file, payload, size) == size;
  // Kept out of the chain above, so that the file is closed even when a write came up short.
  const bool placed = win::_lclose(file) == 0;
  return written && placed ? CHUNK_OK : CHUNK_FAILED;
}

ChunkResult chunk_read_single(const char* path, const SingleChunkFormat& format, void* record, uint16_t size)
{
  const ReadHandle file(path);
  FileHeader header;
  ChunkHeader chunk;
  if (!file.is_open() || !chunk_read_record(file.get(), header) || !chunk_read_record(file.get(), chunk))
    return CHUNK_FAILED;
  // Checked before the payload is read, so a mismatch leaves record untouched.
  const bool expected = std::memcmp(header.tag, format.tag, sizeof header.tag) == 0 &&
                        header.version == format.version &&
                        std::memcmp(chunk.tag, format.chunk_tag, sizeof chunk.tag) == 0 && chunk.length == size;
  return expected && chunk_read_whole(file.get(), record, size) ? CHUNK_OK : CHUNK_FAILED;
}
