// The board rules over the static game state and the level record in play.
// Squares, counts and distances that come from level-set files or saved games
// are bounded here before they index the board or the life-force list.
#include "rules/board.h"

#include <algorithm>

#include "files/levelset.h"
#include "render/cube.h"
#include "render/view.h"
#include "rules/board_impl.h"
#include "rules/flow.h"
#include "rules/random.h"
#include "shell/score_board.h"
#include "sound/sound.h"

const OrientationTable orientation_table = {{
  {0, {1, 3, 18, 6}},   {1, {2, 0, 19, 7}},   {2, {3, 1, 20, 8}},   {3, {0, 2, 21, 9}},
  {1, {8, 18, 11, 22}}, {3, {18, 8, 23, 10}}, {5, {17, 16, 0, 12}}, {5, {23, 22, 1, 13}},
  {5, {5, 4, 2, 14}},   {5, {10, 11, 3, 15}}, {0, {19, 9, 5, 17}},  {2, {9, 19, 16, 4}},
  {2, {15, 13, 6, 18}}, {3, {12, 14, 7, 19}}, {0, {13, 15, 8, 20}}, {1, {14, 12, 9, 21}},
  {3, {6, 20, 22, 11}}, {1, {20, 6, 10, 23}}, {4, {4, 5, 12, 0}},   {4, {11, 10, 13, 1}},
  {4, {16, 17, 14, 2}}, {4, {22, 23, 15, 3}}, {0, {7, 21, 4, 16}},  {2, {21, 7, 17, 5}},
}};

namespace {

// Colour of the last life force put on the board; −1 until the first. Kept
// across levels and games so two in a row never share a random colour.
int last_life_force_colour = -1;

constexpr int LANDING_DRAWS = 2000;
constexpr int LIFE_FORCE_DRAWS = 1999;
constexpr int FREE_SQUARE_DRAWS = 500;
constexpr int JUMP_TRIES = 100;
constexpr int LAST_COLUMN = BOARD_COLUMNS - 1;
constexpr int LAST_ROW = BOARD_SQUARES / BOARD_COLUMNS - 1;

BoardSquare& square_at(int square) { return game_state.board[square]; }

bool is_colour(int colour) { return colour >= 0 && colour < COLOUR_COUNT; }

int colour_or_random(int colour) { return is_colour(colour) ? colour : random_below(COLOUR_COUNT); }

// Totals kept in 32 bits wrap instead of overflowing.
int32_t add_wrapping(int32_t a, int32_t b)
{
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The orientation in play; one out of range (a damaged saved game) counts as 0.
const OrientationEntry& current_orientation()
{
  const int o = game_state.orientation;
  return orientation_table[o >= 0 && o < ORIENTATION_COUNT ? o : 0];
}

// A move is judged by the colour that the roll brings on top.
int colour_after_roll(int d) { return orientation_table[current_orientation().after[d]].top_colour; }

// The neighbour of square in direction d, or −1 at the board's edge.
int neighbour(int square, int d)
{
  const int column = square_column(square);
  const int row = square_row(square);
  switch (d) {
  case DIR_LEFT: return column > 0 ? square - 1 : -1;
  case DIR_RIGHT: return column < LAST_COLUMN ? square + 1 : -1;
  case DIR_UP: return row > 0 ? square - BOARD_COLUMNS : -1;
  case DIR_DOWN: return row < LAST_ROW ? square + BOARD_COLUMNS : -1;
  default: return -1;
  }
}

// Up to draws random squares; the first whose kind the predicate accepts, else −1.
template <typename Accept> int draw_square(int draws, Accept accept)
{
  for (int i = 0; i < draws; ++i) {
    const int s = random_below(BOARD_SQUARES);
    if (accept(square_at(s).kind))
      return s;
  }
  return -1;
}

// Every block of the global block's colour goes; clock blocks give no points.
int32_t sweep_colour(int colour)
{
  int32_t sum = 0;
  for (int s = 0; s < BOARD_SQUARES; ++s) {
    BoardSquare& q = square_at(s);
    const bool block = q.kind == SQUARE_SIMPLE || q.kind == SQUARE_MULTIPLYING || q.kind == SQUARE_GLOBAL ||
                       q.kind == SQUARE_CLOCK;
    if (!block || q.colour != colour)
      continue;
    if (q.kind != SQUARE_CLOCK)
      sum += q.value;
    q.kind = SQUARE_EMPTY;
    view_redraw_square(s);
    board_drop_timed_square(s);
  }
  return sum;
}

// A clock block's seconds go on the clock and set a running decrease back.
void add_clock_time(int seconds)
{
  if (game_state.decrease_on != 0 && game_state.decrease_delay_ms <= 0)
    game_state.decrease_elapsed_ms =
      static_cast<int32_t>(std::max<int64_t>(0, int64_t{game_state.decrease_elapsed_ms} - 1000 * seconds));
  game_state.time_left = static_cast<int16_t>(game_state.time_left + seconds);
  if (levelset_play_mode() != MODE_ABUNDANCE)
    game_state.bonus_countdown = static_cast<int16_t>(game_state.bonus_countdown + seconds);
}

int32_t capture_life_force(const BoardSquare& q)
{
  const LifeForceEntry* e = board_current_life_force();
  sound_play_effect(SOUND_LIFE_FORCE, e != nullptr ? e->capture_sfx : -1);
  --game_state.life_forces_left;
  game_state.life_force_square = -1;
  ui_update_score_life_force_level();
  return q.value;
}

// The first life force of a landing that has none on the board; in a bonus
// level its jump timer starts with it.
void put_out_life_force()
{
  board_place_life_force(-1);
  if (game_state.life_force_square >= 0)
    view_redraw_square(game_state.life_force_square);
  const LifeForceEntry* e = board_current_life_force();
  if (game_state.in_bonus_level != 0 && e != nullptr)
    game_state.ms_to_multiplying = e->jump_period * 100;
}

// A square for the next placement of the life force, d squares away in a
// random direction that stays on the board, or −1 on this try.
int jump_candidate(int square, int d)
{
  const int column = square_column(square);
  const int row = square_row(square);
  switch (random_below(DIRECTION_COUNT)) {
  case DIR_LEFT: return d < column ? square - d : -1;
  case DIR_RIGHT: return column + d <= LAST_COLUMN ? square + d : -1;
  case DIR_UP: return d <= row ? square - BOARD_COLUMNS * d : -1;
  default: return row + d <= LAST_ROW ? square + BOARD_COLUMNS * d : -1;
  }
}

// Shared by the four spawns: the square they fill, its kind and colour written.
int spawn_on(int square, SquareKind kind, int colour)
{
  const int s = board_find_free_square(square);
  if (s < 0)
    return -1;
  BoardSquare& q = square_at(s);
  q.kind = kind;
  q.colour = static_cast<int8_t>(colour_or_random(colour));
  return s;
}

// The timed kinds also get their lifetime; the spawn's value is left to the caller.
int spawn_timed(int square, SquareKind kind, int colour, int lifetime_tenths)
{
  const int s = spawn_on(square, kind, colour);
  if (s >= 0)
    square_at(s).lifetime_ms = static_cast<int32_t>(int64_t{lifetime_tenths} * 100);
  return s;
}

} // namespace

LifeForceEntry* board_current_life_force()
{
  const int index = game_state.life_force_total - game_state.life_forces_left;
  return index >= 0 && index < MAX_LIFE_FORCES ? &game_state.life_forces[index] : nullptr;
}

void board_move_cube(int direction)
{
  if (game_state.state != STATE_RUNNING || cube_is_rolling() != 0)
    return;
  if (!square_on_board(game_state.cube_square) || direction < 0 || direction >= DIRECTION_COUNT)
    return;
  const int target = neighbour(game_state.cube_square, direction);
  if (target < 0) {
    sound_play_effect(SOUND_BUMP, -1);
    return;
  }
  if (board_check_target(target, colour_after_roll(direction)) == TARGET_REFUSED) {
    sound_play_effect(SOUND_BUMP, -1);
    return;
  }
  cube_start_roll(direction);
}

TargetCheck board_check_target(int square, int colour)
{
  const BoardSquare& q = square_at(square);
  if (q.kind == SQUARE_EMPTY)
    return TARGET_EMPTY;
  if (q.kind == SQUARE_SOLID)
    return TARGET_REFUSED;
  return q.colour == colour ? TARGET_SAME_COLOUR : TARGET_REFUSED;
}

void board_place_cube(int square, int orientation)
{
  if (!square_on_board(square))
    square = draw_square(LANDING_DRAWS, [](uint8_t kind) { return kind != SQUARE_SOLID; });
  if (square < 0)
    return;
  if (orientation < 0 || orientation >= ORIENTATION_COUNT)
    orientation = random_below(ORIENTATION_COUNT);
  game_state.orientation = static_cast<int16_t>(orientation);
  game_state.top_colour = orientation_table[orientation].top_colour;

  if (square_on_board(game_state.cube_square))
    square_at(game_state.cube_square).kind = SQUARE_EMPTY;
  else
    board_clear_neighbours(square);

  const uint8_t taken = square_at(square).kind;
  const int32_t points = board_capture_square(square);
  game_state.level_points = add_wrapping(game_state.level_points, points);
  game_set_score(add_wrapping(game_get_score(), points));

  game_state.cube_square = static_cast<int16_t>(square);
  square_at(square).kind = SQUARE_CUBE;

  if (game_state.life_forces_left >= 1) {
    if (game_state.life_force_square < 0)
      put_out_life_force();
    if (taken != SQUARE_EMPTY)
      view_redraw_square(square);
  } else {
    game_next_level(0);
  }
}

int32_t board_capture_square(int square)
{
  const BoardSquare& q = square_at(square);
  switch (q.kind) {
  case SQUARE_EMPTY:
    sound_play_effect(SOUND_ROLL, -1);
    return 0;
  case SQUARE_SIMPLE:
    sound_play_effect(SOUND_SIMPLE_BLOCK, -1);
    return q.value;
  case SQUARE_MULTIPLYING:
    sound_play_effect(SOUND_MULTIPLYING_BLOCK, -1);
    board_drop_timed_square(square);
    return q.value;
  case SQUARE_GLOBAL:
    sound_play_effect(SOUND_GLOBAL_BLOCK, -1);
    return sweep_colour(q.colour);
  case SQUARE_CLOCK:
    sound_play_effect(SOUND_CLOCK_BLOCK, -1);
    add_clock_time(q.value);
    board_drop_timed_square(square);
    return 0;
  case SQUARE_LIFE_FORCE:
    return capture_life_force(q);
  default:
    return q.value;
  }
}

void board_clear_neighbours(int square)
{
  const int column = square_column(square);
  const int row = square_row(square);
  for (int r = std::max(row - 1, 0); r <= std::min(row + 1, LAST_ROW); ++r)
    for (int c = std::max(column - 1, 0); c <= std::min(column + 1, LAST_COLUMN); ++c) {
      BoardSquare& q = square_at(c + BOARD_COLUMNS * r);
      if ((r != row || c != column) && q.kind != SQUARE_SOLID)
        q.kind = SQUARE_EMPTY;
    }
}

int board_find_free_square(int square)
{
  if (square >= 0)
    return square_on_board(square) && square_at(square).kind == SQUARE_EMPTY ? square : -1;
  const int drawn = draw_square(FREE_SQUARE_DRAWS, [](uint8_t kind) { return kind == SQUARE_EMPTY; });
  if (drawn >= 0)
    return drawn;
  const int start = random_below(BOARD_SQUARES);
  for (int i = 0; i < BOARD_SQUARES; ++i) {
    const int s = (start + i) % BOARD_SQUARES;
    if (square_at(s).kind == SQUARE_EMPTY)
      return s;
  }
  return -1;
}

// Indexed rather than through pointers: the packed record's fields may lie misaligned.
void board_drop_timed_square(int square)
{
  for (int i = 0; i < TIMED_SLOTS; ++i)
    if (game_state.timed_squares[i] == square) {
      game_state.timed_squares[i] = -1;
      --game_state.timed_count;
      return;
    }
}

void board_place_life_force(int colour)
{
  const LifeForceEntry* e = board_current_life_force();
  if (e == nullptr)
    return;
  int t = e->start_square;
  const auto open = [](uint8_t kind) { return kind != SQUARE_CUBE && kind != SQUARE_SOLID; };
  if (!square_on_board(t) || !open(square_at(t).kind))
    t = draw_square(LIFE_FORCE_DRAWS, open);
  if (t < 0)
    return;
  board_drop_timed_square(t);

  // Ends: the generator's values spread over every colour.
  if (!is_colour(colour))
    do
      colour = random_below(COLOUR_COUNT);
    while (colour == last_life_force_colour);

  game_state.life_force_square = static_cast<int16_t>(t);
  last_life_force_colour = colour;
  BoardSquare& q = square_at(t);
  q.colour = static_cast<int8_t>(colour);
  q.kind = SQUARE_LIFE_FORCE;
  q.value = e->capture_value;
}

void board_jump_life_force()
{
  LifeForceEntry* e = board_current_life_force();
  const int from = game_state.life_force_square;
  if (e == nullptr || !square_on_board(from))
    return;
  // Any negative distance jumps to a random free square, as −1 does.
  const int d = e->jump_distance;
  int candidate = -1;
  for (int i = 0; i < JUMP_TRIES && candidate < 0; ++i) {
    candidate = d < 0 ? board_find_free_square(-1) : jump_candidate(from, d);
    if (candidate == game_state.cube_square)
      candidate = -1;
  }
  e->start_square = static_cast<int16_t>(candidate);
}

int board_spawn_simple_block(int square, int colour)
{
  const int s = spawn_on(square, SQUARE_SIMPLE, colour);
  if (s >= 0)
    square_at(s).value = current_level->capture_value;
  return s;
}

int board_spawn_multiplying_block(int square, int colour, int lifetime_tenths)
{
  const int s = spawn_timed(square, SQUARE_MULTIPLYING, colour, lifetime_tenths);
  if (s >= 0) {
    BoardSquare& q = square_at(s);
    q.factor = static_cast<int16_t>(2 + random_below(8));
    // The value field is 16 bits wide: a large product wraps.
    q.value = static_cast<int16_t>(current_level->capture_value * q.factor);
  }
  return s;
}

int board_spawn_global_block(int square, int colour, int lifetime_tenths)
{
  const int s = spawn_timed(square, SQUARE_GLOBAL, colour, lifetime_tenths);
  if (s >= 0)
    square_at(s).value = current_level->capture_value;
  return s;
}

int board_spawn_clock_block(int square, int colour, int lifetime_tenths)
{
  const int s = spawn_timed(square, SQUARE_CLOCK, colour, lifetime_tenths);
  if (s >= 0)
    square_at(s).value = static_cast<int16_t>(5 * (2 + random_below(9)));
  return s;
}

int board_any_legal_move()
{
  if (cube_is_rolling() != 0)
    return 1;
  if (!square_on_board(game_state.cube_square))
    return 0;
  for (int d = 0; d < DIRECTION_COUNT; ++d) {
    const int target = neighbour(game_state.cube_square, d);
    if (target < 0)
      continue;
    const BoardSquare& q = square_at(target);
    const bool other_colour = q.colour != colour_after_roll(d);
    const bool closed = q.kind == SQUARE_SOLID || (q.kind == SQUARE_SIMPLE && other_colour) ||
                        (q.kind == SQUARE_LIFE_FORCE && other_colour &&
                         !(game_state.in_bonus_level != 0 && board_find_free_square(-1) >= 0));
    if (!closed)
      return 1;
  }
  return 0;
}

void board_reset() { last_life_force_colour = -1; }

int board_last_life_force_colour() { return last_life_force_colour; }
void board_set_last_life_force_colour(int colour) { last_life_force_colour = colour; }
