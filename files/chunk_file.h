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
