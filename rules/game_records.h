// The game-state record, the level records and their accessors.
// Both records are stored whole in files (saved games, level sets), so their
// byte layout is fixed: little-endian, packed, every offset asserted below.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// Defines the byte layouts of a level and of a game in progress, with the codes, limits and
// accessors that go with them. A LevelRecord describes one level of the set, while GameState
// carries what changes during play: the board, the countdowns, the score and the life forces left.
// Because the structs are the file format, changing an enum value, an array bound or a field width
// changes what existing files mean. Values that come from files can be out of range, so the checks
// in level_checks are written against the limits given here.
static_assert(std::endian::native == std::endian::little, "records are stored little-endian");

// saved_game_sound accepts the whole range from STATE_IDLE to STATE_PAUSED_BY_FOCUS, so the codes
// must stay contiguous with these two at the ends.
enum GameStateCode : int16_t {
  STATE_IDLE = 0,
  STATE_STARTING = 1,
  STATE_RUNNING = 2,
  STATE_PAUSED_BY_PLAYER = 3,
  STATE_PAUSED_BY_FOCUS = 4,
};

// The check of saved_kinds accepts anything up to SQUARE_SOLID, so that must remain the highest
// kind.
enum SquareKind : uint8_t {
  SQUARE_EMPTY = 0,
  SQUARE_CUBE = 1,
  SQUARE_SIMPLE = 2,
  SQUARE_MULTIPLYING = 3,
  SQUARE_GLOBAL = 4,
  SQUARE_CLOCK = 5,
  SQUARE_LIFE_FORCE = 6,
  SQUARE_SOLID = 7,
};

enum Direction : int {
  DIR_LEFT = 0,
  DIR_RIGHT = 1,
  DIR_UP = 2,
  DIR_DOWN = 3,
};

// The mode decides how results rank: in Quickening the lower value wins, in the other two the
// higher one.
enum PlayMode : int {
  MODE_QUICKENING = 0,
  MODE_ABUNDANCE = 1,
  MODE_LONGEVITY = 2,
};

enum MusicSource : int16_t {
  MUSIC_CD_TRACK = 0,
  MUSIC_RHYTHM_LOOPS = 1,
};

inline constexpr int BOARD_COLUMNS = 11;
// 11 columns by 11 rows. It is not computed from BOARD_COLUMNS, so the two must be changed
// together.
inline constexpr int BOARD_SQUARES = 121;
inline constexpr int COLOUR_COUNT = 6;
inline constexpr int MAX_LIFE_FORCES = 30;
// Capacity of each array, allocated in full however few records the level set has.
inline constexpr int MAX_LEVEL_RECORDS = 140;
inline constexpr int TIMED_SLOTS = 120;
// Half a byte for each of 121 squares, rounded up: 60 full bytes and one whose low half goes
// unused.
inline constexpr int SOLID_MAP_BYTES = 61;
// Room for 12 characters and a terminator.
inline constexpr int NAME_FIELD = 13;

// Squares are numbered row by row from 0: square 25 is column 3 of row 2.
inline constexpr int square_column(int square) { return square % BOARD_COLUMNS; }
inline constexpr int square_row(int square) { return square / BOARD_COLUMNS; }
// Also rejects -1, the mark for no square.
inline constexpr bool square_on_board(int square) { return square >= 0 && square < BOARD_SQUARES; }

#pragma pack(push, 1)

// Which fields matter depends on the kind: colour for the five kinds of coloured block, factor for
// a multiplying one and value for a clock. For empty, cube and solid squares saved_game_sound
// looks at none of them.
struct BoardSquare {
  uint8_t kind;
  // 0..5 where the kind shows a colour.
  int8_t colour;
  // 10..50 on a clock square, where it also selects the texture.
  int16_t value;
  int32_t lifetime_ms;
  // 2..9 on a multiplying square; board_get_texture_index subtracts 2 from it, so a smaller factor
  // would give a negative index.
  int16_t factor;
};

// Level records and the game state hold their life forces in this same form.
struct LifeForceEntry {
  int16_t capture_value;
  int16_t start_square;
  int8_t capture_sfx;
  int8_t jump_distance;
  int16_t jump_period;
};

// The size is odd, so every second record in an array starts at an odd offset, and fields can lie
// unaligned. Access them through the struct; a plain int16_t pointer to one may be misaligned.
struct LevelRecord {
  uint8_t flat_board;
  // Nonzero marks a sub level, which takes its background and palette from the nearest earlier
  // record that is none. Sub levels do not help to make a level set playable.
  uint8_t sub_level;
  int16_t play_time;
  int16_t roll_period;
  int16_t cube_start;
  int16_t simple_period_min;
  int16_t simple_period_max;
  int16_t capture_value;
  int16_t carry_over;
  int16_t decrease_after;
  int16_t decrease_duration;
  int16_t decrease_min_period;
  int16_t multiplying_on;
  int16_t multiplying_after;
  int16_t multiplying_period_min;
  int16_t multiplying_period_max;
  int16_t multiplying_life_min;
  int16_t multiplying_life_max;
  int16_t global_on;
  int16_t global_after;
  int16_t global_period_min;
  int16_t global_period_max;
  int16_t global_life_min;
  int16_t global_life_max;
  int16_t clock_on;
  int16_t clock_after;
  int16_t clock_period_min;
  int16_t clock_period_max;
  int16_t clock_life_min;
  int16_t clock_life_max;
  int16_t bonus_round;
  int16_t bonus_time;
  int16_t bonus_level;
  int16_t board_view;
  char background[NAME_FIELD];
  char palette[NAME_FIELD];
  char spare_name[NAME_FIELD];
  char rloop[NAME_FIELD];
  int16_t cd_track;
  // The text may fill all 40 bytes without a terminator, so reads must be bounded. When it is
  // empty, a lost game shows one of the general losing texts instead.
  char losing_message[40];
  // One nibble per square, reached through board_get_solid_nibble and board_set_solid_nibble.
  uint8_t solid_squares[SOLID_MAP_BYTES];
  // Comes unchecked from the file; record_life_force_count brings it into 0..30, so 45 counts as
  // 30 and -2 as 0.
  int16_t life_force_count;
  LifeForceEntry life_forces[MAX_LIFE_FORCES];
};

struct GameState {
  int16_t state;
  char title[30];
  // Both frame counts are divisors in the renderer and must be at least 1.
  int16_t roll_frames_flat;
  int16_t roll_frames_textured;
  int16_t lost;
  int16_t in_bonus_level;
  int16_t music_source;
  // Index into game_levels, from 0. A restored game must also lie below game_level_count, since
  // the level set may hold fewer records than the array.
  int16_t level_index;
  int16_t levels_completed;
  int16_t main_level_count;
  int32_t score;
  int32_t level_points;
  // Losing in Quickening overwrites this with UNFINISHED_SECONDS, so that the ranking can tell the
  // game was not finished.
  int16_t elapsed_seconds;
  int16_t time_left;
  int16_t record_seconds_left;
  int16_t bonus_countdown;
  int32_t ms_to_second;
  int32_t ms_to_simple;
  // Holds bytes 72..75, so that the fields after it keep their file offsets.
  uint8_t reserved_72[4];
  int16_t capture_value_copy;
  // While this is nonzero, decrease_seconds must be at least 1, because the spawn scaling divides
  // by it.
  int16_t decrease_on;
  int16_t decrease_seconds;
  int16_t decrease_min_period;
  int32_t decrease_delay_ms;
  int32_t decrease_elapsed_ms;
  // A slot holds a square or -1. All 120 slots of a saved game are checked, also those beyond
  // timed_count.
  int16_t timed_squares[TIMED_SLOTS];
  int16_t timed_count;
  int32_t ms_to_multiplying;
  int32_t ms_to_global;
  int32_t ms_to_clock;
  int32_t pause_remainder_ms;
  int32_t cd_position_ms;
  // Selects the current entry as life_force_total - life_forces_left: with 5 in total, 5 left
  // means entry 0 and 2 left means entry 3. At 0 the index would pass the last entry in use, so a
  // saved game needs at least 1.
  int16_t life_forces_left;
  // Unlike life_force_square, this must be a real square in a saved game; -1 is refused.
  int16_t cube_square;
  int16_t life_force_square;
  int16_t spare_word_a;
  int16_t spare_word_b;
  int16_t status_height;
  BoardSquare board[BOARD_SQUARES];
  uint8_t reserved_1576[2];
  int16_t top_colour;
  int16_t orientation;
  // saved_kinds is checked only while this is nonzero.
  int16_t board_saved;
  // Keeps the kinds alone, without colour, value, lifetime or factor.
  uint8_t saved_kinds[BOARD_SQUARES];
  int16_t life_force_total;
  LifeForceEntry life_forces[MAX_LIFE_FORCES];
};

#pragma pack(pop)

static_assert(sizeof(BoardSquare) == 10);
static_assert(offsetof(BoardSquare, kind) == 0);
static_assert(offsetof(BoardSquare, colour) == 1);
static_assert(offsetof(BoardSquare, value) == 2);
static_assert(offsetof(BoardSquare, lifetime_ms) == 4);
static_assert(offsetof(BoardSquare, factor) == 8);

static_assert(sizeof(LifeForceEntry) == 8);
static_assert(offsetof(LifeForceEntry, capture_value) == 0);
static_assert(offsetof(LifeForceEntry, start_square) == 2);
static_assert(offsetof(LifeForceEntry, capture_sfx) == 4);
static_assert(offsetof(LifeForceEntry, jump_distance) == 5);
static_assert(offsetof(LifeForceEntry, jump_period) == 6);

// 223 bytes before the life forces and 30 entries of 8 bytes make 463.
static_assert(sizeof(LevelRecord) == 463);
static_assert(offsetof(LevelRecord, flat_board) == 0);
static_assert(offsetof(LevelRecord, sub_level) == 1);
static_assert(offsetof(LevelRecord, play_time) == 2);
static_assert(offsetof(LevelRecord, roll_period) == 4);
static_assert(offsetof(LevelRecord, cube_start) == 6);
static_assert(offsetof(LevelRecord, simple_period_min) == 8);
static_assert(offsetof(LevelRecord, simple_period_max) == 10);
static_assert(offsetof(LevelRecord, capture_value) == 12);
static_assert(offsetof(LevelRecord, carry_over) == 14);
static_assert(offsetof(LevelRecord, decrease_after) == 16);
static_assert(offsetof(LevelRecord, decrease_duration) == 18);
static_assert(offsetof(LevelRecord, decrease_min_period) == 20);
static_assert(offsetof(LevelRecord, multiplying_on) == 22);
static_assert(offsetof(LevelRecord, multiplying_after) == 24);
static_assert(offsetof(LevelRecord, multiplying_period_min) == 26);
static_assert(offsetof(LevelRecord, multiplying_period_max) == 28);
static_assert(offsetof(LevelRecord, multiplying_life_min) == 30);
static_assert(offsetof(LevelRecord, multiplying_life_max) == 32);
static_assert(offsetof(LevelRecord, global_on) == 34);
static_assert(offsetof(LevelRecord, global_after) == 36);
static_assert(offsetof(LevelRecord, global_period_min) == 38);
static_assert(offsetof(LevelRecord, global_period_max) == 40);
static_assert(offsetof(LevelRecord, global_life_min) == 42);
static_assert(offsetof(LevelRecord, global_life_max) == 44);
static_assert(offsetof(LevelRecord, clock_on) == 46);
static_assert(offsetof(LevelRecord, clock_after) == 48);
static_assert(offsetof(LevelRecord, clock_period_min) == 50);
static_assert(offsetof(LevelRecord, clock_period_max) == 52);
static_assert(offsetof(LevelRecord, clock_life_min) == 54);
static_assert(offsetof(LevelRecord, clock_life_max) == 56);
static_assert(offsetof(LevelRecord, bonus_round) == 58);
static_assert(offsetof(LevelRecord, bonus_time) == 60);
static_assert(offsetof(LevelRecord, bonus_level) == 62);
static_assert(offsetof(LevelRecord, board_view) == 64);
static_assert(offsetof(LevelRecord, background) == 66);
static_assert(offsetof(LevelRecord, palette) == 79);
static_assert(offsetof(LevelRecord, spare_name) == 92);
static_assert(offsetof(LevelRecord, rloop) == 105);
static_assert(offsetof(LevelRecord, cd_track) == 118);
static_assert(offsetof(LevelRecord, losing_message) == 120);
static_assert(offsetof(LevelRecord, solid_squares) == 160);
// The 61-byte map starts at 160, which puts this field at the odd offset 221.
static_assert(offsetof(LevelRecord, life_force_count) == 221);
static_assert(offsetof(LevelRecord, life_forces) == 223);

// The life forces start at 1707 and take 240 bytes, which makes 1947.
static_assert(sizeof(GameState) == 1947);
static_assert(offsetof(GameState, state) == 0);
static_assert(offsetof(GameState, title) == 2);
static_assert(offsetof(GameState, roll_frames_flat) == 32);
static_assert(offsetof(GameState, roll_frames_textured) == 34);
static_assert(offsetof(GameState, lost) == 36);
static_assert(offsetof(GameState, in_bonus_level) == 38);
static_assert(offsetof(GameState, music_source) == 40);
static_assert(offsetof(GameState, level_index) == 42);
static_assert(offsetof(GameState, levels_completed) == 44);
static_assert(offsetof(GameState, main_level_count) == 46);
static_assert(offsetof(GameState, score) == 48);
static_assert(offsetof(GameState, level_points) == 52);
static_assert(offsetof(GameState, elapsed_seconds) == 56);
static_assert(offsetof(GameState, time_left) == 58);
static_assert(offsetof(GameState, record_seconds_left) == 60);
static_assert(offsetof(GameState, bonus_countdown) == 62);
static_assert(offsetof(GameState, ms_to_second) == 64);
static_assert(offsetof(GameState, ms_to_simple) == 68);
static_assert(offsetof(GameState, reserved_72) == 72);
static_assert(offsetof(GameState, capture_value_copy) == 76);
static_assert(offsetof(GameState, decrease_on) == 78);
static_assert(offsetof(GameState, decrease_seconds) == 80);
static_assert(offsetof(GameState, decrease_min_period) == 82);
static_assert(offsetof(GameState, decrease_delay_ms) == 84);
static_assert(offsetof(GameState, decrease_elapsed_ms) == 88);
static_assert(offsetof(GameState, timed_squares) == 92);
// 120 slots of 2 bytes after offset 92 end at 332.
static_assert(offsetof(GameState, timed_count) == 332);
static_assert(offsetof(GameState, ms_to_multiplying) == 334);
static_assert(offsetof(GameState, ms_to_global) == 338);
static_assert(offsetof(GameState, ms_to_clock) == 342);
static_assert(offsetof(GameState, pause_remainder_ms) == 346);
static_assert(offsetof(GameState, cd_position_ms) == 350);
static_assert(offsetof(GameState, life_forces_left) == 354);
static_assert(offsetof(GameState, cube_square) == 356);
static_assert(offsetof(GameState, life_force_square) == 358);
static_assert(offsetof(GameState, spare_word_a) == 360);
static_assert(offsetof(GameState, spare_word_b) == 362);
static_assert(offsetof(GameState, status_height) == 364);
static_assert(offsetof(GameState, board) == 366);
// 121 squares of 10 bytes after offset 366 end at 1576.
static_assert(offsetof(GameState, reserved_1576) == 1576);
static_assert(offsetof(GameState, top_colour) == 1578);
static_assert(offsetof(GameState, orientation) == 1580);
static_assert(offsetof(GameState, board_saved) == 1582);
static_assert(offsetof(GameState, saved_kinds) == 1584);
static_assert(offsetof(GameState, life_force_total) == 1705);
static_assert(offsetof(GameState, life_forces) == 1707);

// Both arrays are allocated and cleared with this size, so a larger record or record limit carries
// through to them; the assert below then has to be changed too.
inline constexpr int LEVEL_ARRAY_BYTES = MAX_LEVEL_RECORDS * static_cast<int>(sizeof(LevelRecord));
static_assert(LEVEL_ARRAY_BYTES == 64820);

// The one game in progress; all zero at program start.
extern GameState game_state;

// The level set in play: two arrays of MAX_LEVEL_RECORDS records, filled in place by the level-set reader.
extern LevelRecord* game_levels;
extern LevelRecord* bonus_levels;
extern int game_level_count;
extern int bonus_level_count;
// Points into one of the two arrays and owns nothing; null while no arrays are allocated.
extern LevelRecord* current_level;

// What allocating the level arrays came to.
enum LevelArraysResult : int {
  // Success is 0, so compare with the enumerators rather than testing the result as a truth value.
  LEVEL_ARRAYS_OK = 0,
  LEVEL_ARRAYS_NO_MEMORY = 1,  // then nothing stays allocated
};

// Allocates both level arrays zero-filled and points current_level at the first game level.
[[nodiscard]] LevelArraysResult game_alloc_level_arrays();
// Ends the life of every record pointer and name handed out by the accessors below.
void game_free_level_arrays();

int state_get_size();
// The live record itself, not a copy: writes through it take effect at once and pass by the
// setters.
GameState* state_get_block();
int state_is_running();
int state_is_paused();
int state_is_active();

int32_t game_get_score();
void game_set_score(int32_t v);
int game_get_levels_completed();
int game_get_life_forces_left();
int game_get_elapsed();
int game_get_time_left();
int game_get_level_total();
int game_is_bonus_level();
int game_in_bonus_level();
int game_is_lost();
int game_get_music_source();
void game_set_music_source(int16_t source);

int board_get_kind(int square);
int board_get_colour(int square);
int board_get_cube_square();
int board_get_life_force_square();
int board_get_top_colour();
int board_get_orientation();
int board_get_texture_index(int kind, int square);

void state_set_status_height(int16_t height);
int state_get_status_height();
void state_set_spare_a(int16_t v);
void state_set_spare_b(int16_t v);
int state_get_spare_a();
int state_get_spare_b();

int game_get_level_record_size();
LevelRecord* game_get_level_array();
LevelRecord* game_get_bonus_array();
void game_set_level_count(int32_t n);
void game_set_bonus_count(int32_t n);
// Returns current_level itself when that is no sub level.
const LevelRecord* game_get_parent_level();
// The names point into the level record, so they change when it is refilled. These three functions
// need a current level, while game_level_flat_board answers 0 without one.
const char* game_get_background_name();
const char* game_get_palette_name();
const char* game_get_spare_name();
int game_level_flat_board();

int board_get_solid_nibble(const LevelRecord* record, int square);
// Only the low four bits of v are stored, so 0x1A is kept as 0x0A.
void board_set_solid_nibble(LevelRecord* record, int square, int v);
