// The chunk convention of the game's own data files (level sets, saved games,
// high scores, board views): a header of a four-letter tag and a version, then
// chunks of a tag, a 16-bit length and exactly that many payload bytes.
// Everything is little-endian and packed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/file_handle.h"

#pragma pack(push, 1)

struct FileHeader {
  char tag[4];
  uint16_t version;
};

// The level-set file's header: the two counts of records the game plays.
struct LevelSetHeader {
  char tag[4];
  int16_t version;
  int8_t game_level_count;
  int8_t bonus_level_count;
};

struct ChunkHeader {
  char tag[4];
  uint16_t length;
};

#pragma pack(pop)

static_assert(sizeof(FileHeader) == 6);
static_assert(offsetof(FileHeader, tag) == 0);
static_assert(offsetof(FileHeader, version) == 4);
static_assert(sizeof(LevelSetHeader) == 8);
static_assert(offsetof(LevelSetHeader, tag) == 0);
static_assert(offsetof(LevelSetHeader, version) == 4);
static_assert(offsetof(LevelSetHeader, game_level_count) == 6);
static_assert(offsetof(LevelSetHeader, bonus_level_count) == 7);
static_assert(sizeof(ChunkHeader) == 6);
static_assert(offsetof(ChunkHeader, tag) == 0);
static_assert(offsetof(ChunkHeader, length) == 4);

// 1 when the four tag bytes equal the four letters of expected.
int chunk_tag_is(const char (&tag)[4], const char (&expected)[5]);

// Reads exactly size bytes into record; 1 when all of them arrived.
int chunk_read_whole(win::HFILE file, void* record, uint32_t size);

template <typename Record>
int chunk_read_record(win::HFILE file, Record& record)
{
  return chunk_read_whole(file, &record, sizeof record);
}

// Files of one chunk that carries one record whole (saved games, high scores).
struct SingleChunkFormat {
  char tag[5];
  uint16_t version;
  char chunk_tag[5];
};

// What writing or reading a file of one chunk came to.
enum ChunkResult : int {
  CHUNK_OK = 0,
  CHUNK_FAILED = 1,
};

// Writes the header, the chunk header and size payload bytes to a new file at path,
// which replaces the old one only when all of it was written.
[[nodiscard]] ChunkResult chunk_write_single(const char* path, const SingleChunkFormat& format, const void* payload,
                                             uint16_t size);
// Reads a file written so into record: CHUNK_OK when the file has the format's tags and
// version and a chunk of exactly size bytes that all arrived. A payload that comes up
// short has been read into record in part, so callers read into a copy.
[[nodiscard]] ChunkResult chunk_read_single(const char* path, const SingleChunkFormat& format, void* record,
                                            uint16_t size);
