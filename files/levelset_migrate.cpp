/*
 * Rewrites level records inside the caller's array, one layout step at a time. The version-6 step
 * widens and rescales records into version 7, and the version-7 step then rescales those, so
 * version-6 data needs both calls in that order. Either step leaves the array untouched when the
 * count is not positive or the widened records would not fit.
 */
#include "files/levelset_migrate.h"

#include <algorithm>
#include <cstring>

#include "rules/game_records.h"

namespace {

constexpr int RECORD_BYTES = sizeof(LevelRecord);
constexpr int V6_HEAD_BYTES = 16;                      // offsets 0..15 are the same in both layouts
constexpr int V6_TAIL_BYTES = LEVEL_RECORD_BYTES_V6 - V6_HEAD_BYTES;
constexpr int INSERTED_BYTES = RECORD_BYTES - LEVEL_RECORD_BYTES_V6;  // the decrease words

// Records are 463 bytes long, so neighbours cannot both start at even addresses; copying bytes
// avoids misaligned access.
int16_t word_at(const uint8_t* record, size_t offset)
{
  int16_t v;
  std::memcpy(&v, record + offset, sizeof v);
  return v;
}

void set_word_at(uint8_t* record, size_t offset, int16_t v) { std::memcpy(record + offset, &v, sizeof v); }

void divide_word(uint8_t* record, size_t offset, int divisor)
{
  // Integer division drops the remainder: 25 divided by 10 is stored as 2.
  set_word_at(record, offset, static_cast<int16_t>(word_at(record, offset) / divisor));
}

// The sign is tested before the cast, which would turn a negative count into a huge size.
bool fits(std::span<uint8_t> array, int count) { return count > 0 && static_cast<size_t>(count) * RECORD_BYTES <= array.size(); }

} // namespace

void levelset_migrate_v6(std::span<uint8_t> array, int count, LevelArrayKind kind)
{
  if (!fits(array, count))
    return;
  // The last record first: each record moves up, over space no unmoved record holds.
  for (int i = count - 1; i >= 0; --i) {
    uint8_t* old_record = array.data() + static_cast<size_t>(i) * LEVEL_RECORD_BYTES_V6;
    uint8_t* record = array.data() + static_cast<size_t>(i) * RECORD_BYTES;
    // The tail must move before the head. Record 1 goes from byte 457 to 463, so its new head
    // covers bytes 463 to 478, while its old tail starts at 473 and would be partly overwritten.
    std::memmove(record + V6_HEAD_BYTES + INSERTED_BYTES, old_record + V6_HEAD_BYTES, V6_TAIL_BYTES);
    std::memmove(record, old_record, V6_HEAD_BYTES);
    // The gap still holds bytes of the old record, so it is cleared.
    std::memset(record + offsetof(LevelRecord, decrease_after), 0, INSERTED_BYTES);

    if (kind == GAME_LEVEL_ARRAY) {
      divide_word(record, offsetof(LevelRecord, multiplying_after), 10);
      divide_word(record, offsetof(LevelRecord, global_after), 10);
      divide_word(record, offsetof(LevelRecord, clock_after), 10);
    } else {
      // Bonus records get one fixed period, ten times the play time: 30 gives 300 as both minimum
      // and maximum.
      const auto period = static_cast<int16_t>(word_at(record, offsetof(LevelRecord, play_time)) * 10);
      set_word_at(record, offsetof(LevelRecord, simple_period_min), period);
      set_word_at(record, offsetof(LevelRecord, simple_period_max), period);
    }
  }
}

void levelset_migrate_v7(std::span<uint8_t> array, int count, LevelArrayKind kind)
{
  if (!fits(array, count))
    return;
  for (int i = 0; i < count; ++i) {
    uint8_t* record = array.data() + static_cast<size_t>(i) * RECORD_BYTES;
    if (kind == GAME_LEVEL_ARRAY)
      divide_word(record, offsetof(LevelRecord, capture_value), 100);
    // A count beyond the record's room is refused later; only the real entries are touched.
    const int entries = std::min<int>(word_at(record, offsetof(LevelRecord, life_force_count)), MAX_LIFE_FORCES);
    // A negative count runs no rounds; in each entry only the first word is divided, for both
    // kinds of array.
    for (int j = 0; j < entries; ++j)
      divide_word(record, offsetof(LevelRecord, life_forces) + j * sizeof(LifeForceEntry), 100);
  }
}
