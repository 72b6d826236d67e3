// The orientation table against a model of the Light Body's six faces.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "rules/board.h"

namespace {

// Colours of the faces: top, bottom, toward row − 1, toward row + 1, toward column − 1, toward column + 1.
enum Face { TOP, BOTTOM, UP_SIDE, DOWN_SIDE, LEFT_SIDE, RIGHT_SIDE };
using Faces = std::array<int, 6>;

// A quarter turn over the edge in direction d: the face on the far side comes up.
Faces roll_faces(const Faces& f, int d)
{
  switch (d) {
  case DIR_LEFT: return {f[RIGHT_SIDE], f[LEFT_SIDE], f[UP_SIDE], f[DOWN_SIDE], f[TOP], f[BOTTOM]};
  case DIR_RIGHT: return {f[LEFT_SIDE], f[RIGHT_SIDE], f[UP_SIDE], f[DOWN_SIDE], f[BOTTOM], f[TOP]};
  case DIR_UP: return {f[DOWN_SIDE], f[UP_SIDE], f[TOP], f[BOTTOM], f[LEFT_SIDE], f[RIGHT_SIDE]};
  default: return {f[UP_SIDE], f[DOWN_SIDE], f[BOTTOM], f[TOP], f[LEFT_SIDE], f[RIGHT_SIDE]};
  }
}

int next(int o, int d) { return orientation_table[o].after[d]; }

TEST(Orientation, OppositeRollsUndoEachOther)
{
  for (int o = 0; o < ORIENTATION_COUNT; ++o) {
    EXPECT_EQ(next(next(o, DIR_LEFT), DIR_RIGHT), o) << o;
    EXPECT_EQ(next(next(o, DIR_RIGHT), DIR_LEFT), o) << o;
    EXPECT_EQ(next(next(o, DIR_UP), DIR_DOWN), o) << o;
    EXPECT_EQ(next(next(o, DIR_DOWN), DIR_UP), o) << o;
  }
}

TEST(Orientation, FourRollsOneWayComeBack)
{
  for (int o = 0; o < ORIENTATION_COUNT; ++o)
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      int p = o;
      std::set<int> passed;
      for (int i = 0; i < 4; ++i) {
        p = next(p, d);
        passed.insert(p);
      }
      EXPECT_EQ(p, o) << o << " " << d;
      EXPECT_EQ(passed.size(), 4u) << o << " " << d;
    }
}

// Orientation 0's side faces are what a roll brings up; its bottom is the colour
// left over. Every roll from there must lead to the numbered orientation whose top
// colour the model shows, each number standing for one arrangement of the cube.
TEST(Orientation, TopColoursFormOneCube)
{
  Faces start{};
  start[TOP] = orientation_table[0].top_colour;
  start[RIGHT_SIDE] = orientation_table[next(0, DIR_LEFT)].top_colour;
  start[LEFT_SIDE] = orientation_table[next(0, DIR_RIGHT)].top_colour;
  start[DOWN_SIDE] = orientation_table[next(0, DIR_UP)].top_colour;
  start[UP_SIDE] = orientation_table[next(0, DIR_DOWN)].top_colour;
  start[BOTTOM] = 0 + 1 + 2 + 3 + 4 + 5 - start[TOP] - start[RIGHT_SIDE] - start[LEFT_SIDE] - start[DOWN_SIDE] -
                  start[UP_SIDE];
  ASSERT_EQ(std::set<int>(start.begin(), start.end()).size(), 6u);

  std::map<int, Faces> arrangement{{0, start}};
  std::vector<int> open{0};
  while (!open.empty()) {
    const int o = open.back();
    open.pop_back();
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      const Faces rolled = roll_faces(arrangement[o], d);
      const int n = next(o, d);
      EXPECT_EQ(orientation_table[n].top_colour, rolled[TOP]) << o << " rolled " << d;
      const auto [it, added] = arrangement.emplace(n, rolled);
      if (added)
        open.push_back(n);
      else
        EXPECT_EQ(it->second, rolled) << "orientation " << n << " reached as two arrangements";
    }
  }
  EXPECT_EQ(arrangement.size(), size_t{ORIENTATION_COUNT});
  std::set<Faces> distinct;
  for (const auto& [o, faces] : arrangement)
    distinct.insert(faces);
  EXPECT_EQ(distinct.size(), size_t{ORIENTATION_COUNT});
}

} // namespace
