#include "path_search.h"

#include <array>
#include <deque>

#include "rules/board.h"
#include "rules/game_records.h"

namespace {

struct Node {
  int square;
  int orientation;
};

int neighbour(int square, int direction)
{
  const int column = square_column(square);
  const int row = square_row(square);
  switch (direction) {
  case DIR_LEFT: return column > 0 ? square - 1 : -1;
  case DIR_RIGHT: return column < BOARD_COLUMNS - 1 ? square + 1 : -1;
  case DIR_UP: return row > 0 ? square - BOARD_COLUMNS : -1;
  default: return row < BOARD_COLUMNS - 1 ? square + BOARD_COLUMNS : -1;
  }
}

// The first way onto a square of a wanted kind whose colour the roll brings on top.
template <class Wanted>
PathStep search(Wanted wanted)
{
  const GameState& g = game_state;
  // For each reached state: the first roll that led there and the rolls taken.
  std::array<std::array<PathStep, ORIENTATION_COUNT>, BOARD_SQUARES> reached{};
  std::array<std::array<bool, ORIENTATION_COUNT>, BOARD_SQUARES> seen{};
  std::deque<Node> queue{{g.cube_square, g.orientation}};
  seen[g.cube_square][g.orientation] = true;
  while (!queue.empty()) {
    const Node at = queue.front();
    queue.pop_front();
    const PathStep& here = reached[at.square][at.orientation];
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      const int target = neighbour(at.square, d);
      if (target < 0)
        continue;
      const int next = orientation_table[at.orientation].after[d];
      const BoardSquare& s = g.board[target];
      const bool colour_fits = s.colour == orientation_table[next].top_colour;
      const PathStep step{here.length == 0 ? d : here.direction, here.length + 1};
      // The Light Body's own square is empty once it has left.
      const bool empty = s.kind == SQUARE_EMPTY || target == g.cube_square;
      if (!empty && colour_fits && wanted(s.kind))
        return step;
      // Rolling onto the life force would take it.
      const bool open = empty || (s.kind != SQUARE_SOLID && s.kind != SQUARE_LIFE_FORCE && colour_fits);
      if (!open || seen[target][next])
        continue;
      seen[target][next] = true;
      reached[target][next] = step;
      queue.push_back({target, next});
    }
  }
  return {};
}

} // namespace

PathStep path_to_life_force()
{
  const GameState& g = game_state;
  if (!square_on_board(g.cube_square) || !square_on_board(g.life_force_square))
    return {};
  return search([](int kind) { return kind == SQUARE_LIFE_FORCE; });
}

PathStep path_to_block()
{
  if (!square_on_board(game_state.cube_square))
    return {};
  return search([](int kind) { return kind >= SQUARE_SIMPLE && kind <= SQUARE_CLOCK; });
}
