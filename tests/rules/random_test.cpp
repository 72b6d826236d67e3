/*
 * Checks the random generator by seeding it to a known state and comparing what follows. Raw
 * values from random_next are tested for repeatability and range. The scaled forms are then tested
 * against the raw value that the same seed gives. The generator keeps its state between calls, so
 * each test seeds it first.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "rules/random.h"

namespace {

std::vector<int> first_values(uint32_t seed, int n)
{
  random_seed(seed);
  std::vector<int> values(n);
  for (int& v : values)
    v = random_next();
  return values;
}

TEST(Random, SeedRepeatsTheSequence)
{
  EXPECT_EQ(first_values(77, 50), first_values(77, 50));
  EXPECT_NE(first_values(77, 50), first_values(78, 50));
}

TEST(Random, ValuesCoverFifteenBits)
{
  random_seed(1);
  int low = RANDOM_RANGE, high = -1;
  std::set<int> seen;
  for (int i = 0; i < 200000; ++i) {
    const int r = random_next();
    low = std::min(low, r);
    high = std::max(high, r);
    seen.insert(r);
  }
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, RANDOM_RANGE - 1);
  // The bound leaves room for values that 200000 draws happen to miss.
  EXPECT_GT(seen.size(), 32000u);
}

TEST(Random, ScalingUsesOneFreshValue)
{
  struct Case { int low; int high; };
  const Case cases[] = {{0, 120}, {5, 5}, {-3, 3}, {10, 50}, {-32768, 32767}};
  for (uint32_t seed = 0; seed < 200; ++seed)
    for (const Case& c : cases) {
      // Seeding again before each call makes all three start from the same r. For {5, 5} the span
      // is 1, so r * 1 / RANDOM_RANGE is 0 and the result is 5.
      random_seed(seed);
      const int64_t r = random_next();
      random_seed(seed);
      EXPECT_EQ(random_below(c.high + 1), r * (c.high + 1) / RANDOM_RANGE);
      random_seed(seed);
      const int v = game_random_between(c.low, c.high);
      EXPECT_EQ(v, c.low + r * (int64_t{c.high} - c.low + 1) / RANDOM_RANGE);
      EXPECT_GE(v, c.low);
      EXPECT_LE(v, c.high);
    }
}

TEST(Random, BelowReachesEveryValue)
{
  random_seed(9);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i)
    seen.insert(random_below(121));
  EXPECT_EQ(seen.size(), 121u);
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 120);
}

} // namespace
