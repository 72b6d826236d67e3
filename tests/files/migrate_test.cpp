// The conversion steps of older level records, on records laid out by hand.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "files/levelset_migrate.h"
#include "rules/game_records.h"

namespace {

// A version-6 record: the current layout without the decrease words at offsets 16..21.
std::vector<uint8_t> as_v6(const LevelRecord& r)
{
  const auto* b = reinterpret_cast<const uint8_t*>(&r);
  std::vector<uint8_t> v6(LEVEL_RECORD_BYTES_V6);
  std::memcpy(v6.data(), b, 16);
  // Source and target drift apart by 6 bytes here: offset 22 of the current layout lands at 16.
  // The copy ends at sizeof r - 6, so LEVEL_RECORD_BYTES_V6 must be exactly that or the write
  // overruns the vector.
  std::memcpy(v6.data() + 16, b + 22, sizeof r - 22);
  return v6;
}

// Fills the record with a byte pattern that rises by 1 per offset and by 31 per record number, so
// a field moved to the wrong offset or taken from the neighbouring record shows up in a byte
// comparison.
LevelRecord numbered(int n)
{
  LevelRecord r{};
  auto* b = reinterpret_cast<uint8_t*>(&r);
  for (size_t i = 0; i < sizeof r; ++i)
    b[i] = static_cast<uint8_t>(n * 31 + i);
  // The pattern would leave an arbitrary count here. With zero no life force entry is in use, and
  // the tests expect the entry bytes to come through unchanged.
  r.life_force_count = 0;
  return r;
}

// A level array as raw bytes, read and written in the current layout. The index is not checked:
// record i needs (i + 1) * sizeof(LevelRecord) bytes within the buffer.
struct Array {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(LEVEL_ARRAY_BYTES, 0);
  LevelRecord record(int i) const
  {
    LevelRecord r;
    std::memcpy(&r, bytes.data() + i * sizeof r, sizeof r);
    return r;
  }
  void put(int i, const LevelRecord& r) { std::memcpy(bytes.data() + i * sizeof r, &r, sizeof r); }
};

TEST(MigrateV7, CaptureValuesBecomeHundredsRoundingTowardZero)
{
  LevelRecord r{};
  r.capture_value = 250;
  r.life_force_count = 3;
  r.life_forces[0].capture_value = -150;
  r.life_forces[1].capture_value = 99;
  r.life_forces[2].capture_value = 1000;
  r.life_forces[3].capture_value = 500;  // beyond the count
  Array game;
  game.put(0, r);
  // put() copied the record, so record 0 keeps 250 while record 1 gets -999 with the same life
  // forces. Integer division then gives -9, where rounding down would give -10.
  r.capture_value = -999;
  game.put(1, r);
  levelset_migrate_v7(game.bytes, 2, GAME_LEVEL_ARRAY);
  EXPECT_EQ(int{game.record(0).capture_value}, 2);
  EXPECT_EQ(int{game.record(1).capture_value}, -9);
  EXPECT_EQ(int{game.record(0).life_forces[0].capture_value}, -1);
  EXPECT_EQ(int{game.record(0).life_forces[1].capture_value}, 0);
  EXPECT_EQ(int{game.record(1).life_forces[2].capture_value}, 10);
  EXPECT_EQ(int{game.record(1).life_forces[3].capture_value}, 500);

  Array bonus;
  // The migration changed the array's bytes and not r, so the life forces in r still hold their
  // undivided values.
  r.capture_value = 250;
  bonus.put(0, r);
  levelset_migrate_v7(bonus.bytes, 1, BONUS_LEVEL_ARRAY);
  EXPECT_EQ(int{bonus.record(0).capture_value}, 250);  // a bonus record keeps its own value
  EXPECT_EQ(int{bonus.record(0).life_forces[2].capture_value}, 10);
}

TEST(MigrateV7, CountsOutsideTheRecordDivideNothingBeyondIt)
{
  struct Case {
    int16_t count;
    int16_t first_entry;
    int16_t next_record_value;
  };
  // Counts of 0 and below leave the entries at 500. Counts of 31 and 32767 still divide the first
  // entry to 5, but must stop at the end of the record's own entries.
  for (const Case c : {Case{0, 500, 700}, Case{-4, 500, 700}, Case{31, 5, 700}, Case{32767, 5, 700}}) {
    SCOPED_TRACE(c.count);
    LevelRecord r{};
    r.life_force_count = c.count;
    for (LifeForceEntry& e : r.life_forces)
      e.capture_value = 500;
    Array game;
    game.put(0, r);
    LevelRecord next{};
    next.capture_value = 700;
    game.put(1, next);
    // The count is 1 although two records are laid out, so a change to the 700 of record 1 can
    // come only from running past record 0.
    levelset_migrate_v7(game.bytes, 1, GAME_LEVEL_ARRAY);
    EXPECT_EQ(int{game.record(0).life_forces[0].capture_value}, c.first_entry);
    EXPECT_EQ(int{game.record(1).capture_value}, c.next_record_value);
  }
}

TEST(MigrateV6, RecordsMoveUpAndGainTheDecreaseWords)
{
  Array game;
  std::vector<LevelRecord> records;
  for (int i = 0; i < 3; ++i) {
    LevelRecord r = numbered(i);
    r.decrease_after = r.decrease_duration = r.decrease_min_period = 0;
    r.multiplying_after = static_cast<int16_t>(35 - 50 * i);  // 35, -15, -65
    r.global_after = 100;
    r.clock_after = 9;
    records.push_back(r);
    const std::vector<uint8_t> v6 = as_v6(r);
    // Old records are packed 6 bytes tighter: record 1 moves up by 6 bytes and record 2 by 12. The
    // grown record 0 covers the start of the old record 1, so a conversion that overwrites a
    // record before reading it fails the comparison below.
    std::memcpy(game.bytes.data() + i * LEVEL_RECORD_BYTES_V6, v6.data(), v6.size());
  }
  // Taken from the end of three records in the new layout, since the conversion may use the 18
  // bytes by which they grow.
  const std::vector<uint8_t> after_the_records(game.bytes.begin() + 3 * sizeof(LevelRecord), game.bytes.end());
  levelset_migrate_v6(game.bytes, 3, GAME_LEVEL_ARRAY);

  const int16_t multiplying[] = {3, -1, -6};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    LevelRecord expected = records[i];
    expected.multiplying_after = multiplying[i];
    expected.global_after = 10;
    expected.clock_after = 0;
    const LevelRecord got = game.record(i);
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0);
  }
  EXPECT_EQ(std::vector<uint8_t>(game.bytes.begin() + 3 * sizeof(LevelRecord), game.bytes.end()), after_the_records);
}

TEST(MigrateV6, BonusRecordsSpawnEveryPlayTimeTimesTen)
{
  struct Case {
    int16_t play_time;
    int16_t period;
  };
  // The product is stored in 16 bits: 3277 * 10 = 32770 wraps to 32770 - 65536 = -32766, and the
  // test pins that wrapped value.
  for (const Case c : {Case{60, 600}, Case{3277, -32766}, Case{0, 0}}) {
    SCOPED_TRACE(c.play_time);
    LevelRecord r = numbered(4);
    r.decrease_after = r.decrease_duration = r.decrease_min_period = 0;
    r.play_time = c.play_time;
    r.multiplying_after = 35;
    Array bonus;
    const std::vector<uint8_t> v6 = as_v6(r);
    std::memcpy(bonus.bytes.data(), v6.data(), v6.size());
    levelset_migrate_v6(bonus.bytes, 1, BONUS_LEVEL_ARRAY);
    LevelRecord expected = r;  // multiplying_after stays 35: a bonus record holds no tenths to convert
    expected.simple_period_min = expected.simple_period_max = c.period;
    const LevelRecord got = bonus.record(0);
    // Checked apart from the byte comparison so that a failure prints the number.
    EXPECT_EQ(int{got.simple_period_min}, c.period);
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0);
  }
}

TEST(MigrateV6, NoCountConvertsNothing)
{
  Array game;
  for (size_t i = 0; i < game.bytes.size(); ++i)
    game.bytes[i] = static_cast<uint8_t>(i);
  const std::vector<uint8_t> before = game.bytes;
  // The three refused counts run on one array, and a single comparison at the end covers them. The
  // rising pattern makes a shifted byte visible.
  levelset_migrate_v6(game.bytes, 0, GAME_LEVEL_ARRAY);
  levelset_migrate_v6(game.bytes, -3, GAME_LEVEL_ARRAY);
  levelset_migrate_v6(game.bytes, MAX_LEVEL_RECORDS + 1, GAME_LEVEL_ARRAY);  // more than the array holds
  EXPECT_EQ(game.bytes, before);
}

} // namespace
