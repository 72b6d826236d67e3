/*
 * Compares two arrays of level records through a table that holds the name, offset and size of
 * each field, so a failure can name the record and the field. The sizes in the table are first
 * added up and checked against the size of the record. A field added to LevelRecord therefore
 * needs its entry in the table too, or the comparison stops before it looks at a record.
 */
#include "level_fields.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

struct Field {
  const char* name;
  size_t offset;
  size_t size;
};

// The # operator turns the member into its name, so LEVEL_FIELD(rloop) gives "rloop" with that
// member's offset and size.
#define LEVEL_FIELD(f) Field{#f, offsetof(LevelRecord, f), sizeof(LevelRecord::f)}

constexpr Field level_fields[] = {
  LEVEL_FIELD(flat_board), LEVEL_FIELD(sub_level), LEVEL_FIELD(play_time), LEVEL_FIELD(roll_period),
  LEVEL_FIELD(cube_start), LEVEL_FIELD(simple_period_min), LEVEL_FIELD(simple_period_max),
  LEVEL_FIELD(capture_value), LEVEL_FIELD(carry_over), LEVEL_FIELD(decrease_after), LEVEL_FIELD(decrease_duration),
  LEVEL_FIELD(decrease_min_period), LEVEL_FIELD(multiplying_on), LEVEL_FIELD(multiplying_after),
  LEVEL_FIELD(multiplying_period_min), LEVEL_FIELD(multiplying_period_max), LEVEL_FIELD(multiplying_life_min),
  LEVEL_FIELD(multiplying_life_max), LEVEL_FIELD(global_on), LEVEL_FIELD(global_after),
  LEVEL_FIELD(global_period_min), LEVEL_FIELD(global_period_max), LEVEL_FIELD(global_life_min),
  LEVEL_FIELD(global_life_max), LEVEL_FIELD(clock_on), LEVEL_FIELD(clock_after), LEVEL_FIELD(clock_period_min),
  LEVEL_FIELD(clock_period_max), LEVEL_FIELD(clock_life_min), LEVEL_FIELD(clock_life_max), LEVEL_FIELD(bonus_round),
  LEVEL_FIELD(bonus_time), LEVEL_FIELD(bonus_level), LEVEL_FIELD(board_view), LEVEL_FIELD(background),
  LEVEL_FIELD(palette), LEVEL_FIELD(spare_name), LEVEL_FIELD(rloop), LEVEL_FIELD(cd_track),
  LEVEL_FIELD(losing_message), LEVEL_FIELD(solid_squares), LEVEL_FIELD(life_force_count), LEVEL_FIELD(life_forces),
};

#undef LEVEL_FIELD

} // namespace

void expect_same_levels(const LevelRecord* a, const LevelRecord* b, int count)
{
  size_t covered = 0;
  for (const Field& f : level_fields)
    covered += f.size;
  // The sum also has no room for padding bytes between fields. ASSERT_EQ leaves only this
  // function: the calling test is marked as failed but runs on.
  ASSERT_EQ(covered, sizeof(LevelRecord)) << "a field is missing from the comparison";
  for (int i = 0; i < count; ++i) {
    const auto* x = reinterpret_cast<const uint8_t*>(a + i);
    const auto* y = reinterpret_cast<const uint8_t*>(b + i);
    for (const Field& f : level_fields)
      EXPECT_EQ(std::memcmp(x + f.offset, y + f.offset, f.size), 0) << "record " << i << ", field " << f.name;
  }
}
