// The game experiences of the sample tree. Each rises in difficulty from level to
// level: spawns come faster, walls leave fewer ways round, more life forces must be
// gathered, and the timed blocks (multiplying for points, global to clear a colour,
// clock for time) arrive as help and temptation. Sub levels continue a level on its
// board with quicker spawns; bonus levels make the life force jump while the board
// fills with solid squares from the top.
//
// Art and sounds these files name: art/dawn.lbm, art/meadow.lbm, art/night.lbm,
// art/tide.lbm, art/garden.lbm (backgrounds, mostly their own colour-range picture;
// the orchard takes art/ember.lbm, bonus levels art/aurora.lbm); the second sheet
// art/texture2.lbm;
// rloops/!100RHYT.WAV, !104RHYT.WAV, !106RHYT.WAV, !108RHYT.WAV, !112RHYT.WAV,
// !116RHYT.WAV, !120RHYT.WAV, !124RHYT.WAV, !130RHYT.WAV (level loops), and the
// defaults texture.lbm, qm_nowin.lbm, !93RHYT.WAV, !200RHYT.WAV.
#include "tools/qgen/sample_data.h"

#include <iostream>
#include <variant>

#include "tools/qgen/art_pictures.h"
#include "tools/qgen/help_writer.h"
#include "tools/qgen/le_writer.h"
#include "tools/qgen/sample_sounds.h"

namespace qgen {
namespace {

// A sub level: the level before it goes on on its board with its own time and spawn
// rates.
struct Continued {
  // Replaces the parent's name, so that a problem message can tell the sub level from the level it
  // continues.
  std::string name;
  // Seconds for the sub level alone; it replaces the parent's time and is not added to it.
  int play_time;
  // Tenths of a second between simple blocks, as in Level. Crossing spawns one every 6 to 9
  // seconds (60 to 90), its continuation every 3.5 to 5 seconds (35 to 50).
  int simple_min;
  int simple_max;
};

// A bonus level on an open board: the life forces jump, and every simple-block period
// turns the first empty square solid. Bonus levels are played under the night sky in
// the colours of the aurora.
struct Bonus {
  // The rows in sample_sets fill these fields by position, and all but the name are int, so two
  // swapped numbers still compile. A change of the order here needs the same change in every row
  // there.
  std::string name;
  int play_time;
  // Tenths of a second between two squares turning solid. Falling stars lasts 40 seconds with
  // periods of 18 to 24, so roughly 16 to 22 squares fill before it ends. In a version 6 set both
  // bounds must equal play_time x 10, or level_problems refuses the level: Butterflies has 30
  // seconds and 300 for both.
  int fill_min;
  int fill_max;
  // How many life forces the level has, from 1 to 30. They start at random squares, as a bonus
  // level has no map to place them.
  int forces;
  // Points in hundreds: 10 means 1000 points. Version 8 stores it as 10, versions 6 and 7 as 1000.
  int value;
  // Squares covered by one jump, or -1 for a random free square: Gleaning uses 2, Falling stars
  // -1.
  int jump;
  // Tenths of a second between jumps, so 30 is one jump every three seconds.
  int jump_period;
  int seed;  // the bonus level's own random sequence
  // Position in the list of sample_board_views, counted from 0; 7 looks nearly straight down.
  int view;
};

// Starts from a full copy of the parent, so the map, life forces, timed blocks, carry-over,
// pictures and loop stay the same unless replaced below. A field added to Level is inherited too,
// without a change here. The parent must already have its background and palette, which is why
// build finishes each level before it takes the next entry.
Level continued(const Level& parent, const Continued& more)
{
  Level sub = parent;
  sub.name = more.name;
  sub.sub_level = true;
  sub.play_time = more.play_time;
  sub.simple_min = more.simple_min;
  sub.simple_max = more.simple_max;
  return sub;
}

// Fills a Level from the short form. The map and cube_square are left empty, which gives an open
// board with the Light Body at a random square. The timed blocks, the clock decrease and the bonus
// round stay off through Level's defaults; version 6 in fact requires the decrease fields to be 0.
Level bonus(const Bonus& spec)
{
  Level b;
  b.name = spec.name;
  b.play_time = spec.play_time;
  // A bonus level has no period fields of its own: the two simple-block bounds are read as the
  // time between solid squares.
  b.simple_min = spec.fill_min;
  b.simple_max = spec.fill_max;
  // Unlike the life force value, this is not scaled by file version in a bonus level, so the
  // record holds 2 in versions 6, 7 and 8 alike.
  b.capture_value = 2;
  // The seed travels in the record's bonus_level field. level_record writes that field in the same
  // way for both kinds of level, so its meaning depends on which chunk the record is in.
  b.bonus_level = spec.seed;
  b.board_view = spec.view;
  // Both pictures are set here because build gives the set's background to ordinary levels and
  // leaves bonus levels alone. Without these lines the two name fields would be stored empty.
  b.background = "night.lbm";
  b.palette = "aurora.lbm";
  b.rloop = "!130RHYT.WAV";
  b.cd_track = 6;
  // These four values become the template from which life_forces makes each entry. With 5 forces
  // worth 10, it returns five equal entries, all with square -1.
  b.life_force_count = spec.forces;
  b.life_force_value = spec.value;
  b.jump_distance = spec.jump;
  b.jump_period = spec.jump_period;
  return b;
}

// A game experience of the tree: its levels in order, each on the set's background
// (and in its colours, unless the level names a palette), and its bonus levels.
struct SampleSet {
  // Used as the file's name inside the QLVRL folder and as the start of each problem message about
  // the set.
  std::string file_name;
  // Selects the record layout and the scaling of values, and also which rules level_problems
  // applies. Lowering it to 6 makes any clock decrease in the set's levels a reported problem.
  int version;
  // Serves twice in build: as each ordinary level's background, replacing what the level itself
  // names, and as the palette of a level that names none.
  std::string background;
  Experience experience;
  // The order is the playing order and also links the entries: a Continued takes up the entry
  // directly before it. Putting a new level between the two changes which board the sub level is
  // played on, and a Continued cannot come first.
  std::vector<std::variant<Level, Continued>> levels;
  // Stored in this order in a chunk of their own; an empty list leaves that chunk out of the file.
  std::vector<Bonus> bonus_levels;
};

// The content of the sample tree as plain data, without checks; write_tree runs those later.
// Levels use designated initialisers, which C++ wants in the order of the declaration, so
// life_force_count and life_force_value come after the map. Fields not named keep the defaults of
// Level: 200 ms for a roll, 1 for the capture value, 5 for a life force. The marks on a map set
// the number of life forces, so life_force_count appears just where a level has no map.
std::vector<SampleSet> sample_sets()
{
  // Times mix units. timed(20, 150, 250, 80, 120) brings the first block after 20 seconds, the
  // next ones 15 to 25 seconds apart, and each stays 8 to 12 seconds. bonus_time depends on the
  // set's mode: 70 in Four stones is 70 seconds, 5 in Furrows is 5000 points. Squares count row by
  // row, so in Four stones '1' in column 1 of row 1 is square 12 and '@' in column 5 of row 5 is
  // square 60. File names such as qm_nowin.lbm use all 12 characters a name field allows.
  return {
      {"FIRSTLIT.QLV", 8, "dawn.lbm",
       {"First Light", "qm_win.lbm", "qm_nowin.lbm", "!93RHYT.WAV", "!200RHYT.WAV", "texture.lbm", QUICKENING, EASY,
        "Five calm boards to learn the roll of the Light Body. Turn the colour of the life force to the top, "
        "gather it, and go on before the field fills."},
       {
         Level{.name = "Open field", .play_time = 150, .simple_min = 80, .simple_max = 110,
               .rloop = "!104RHYT.WAV", .cd_track = 2, .life_force_count = 3},
         Level{.name = "Four stones", .play_time = 140, .simple_min = 70, .simple_max = 100,
               .bonus_round = true, .bonus_time = 70, .bonus_level = 0, .board_view = 1,
               .rloop = "!104RHYT.WAV", .cd_track = 2,
               .board = {"...........",
                         ".1.......2.",
                         "..##...##..",
                         "..##...##..",
                         "...........",
                         ".....@.....",
                         "...........",
                         "..##...##..",
                         "..##...##..",
                         ".3.......4.",
                         "..........."}},
         Level{.name = "Crossing", .play_time = 100, .simple_min = 60, .simple_max = 90, .carry_over = 50,
               .multiplying = timed(20, 150, 250, 80, 120), .board_view = 0, .rloop = "!106RHYT.WAV", .cd_track = 3,
               .board = {".....#.....",
                         ".1...#...2.",
                         ".....#.....",
                         "...........",
                         ".....5.....",
                         "##.##@##.##",
                         "...........",
                         "...........",
                         ".....#.....",
                         ".3...#...4.",
                         ".....#....."}},
         Continued{"Crossing, quicker", 40, 35, 50},
         Level{.name = "Gallery", .play_time = 130, .simple_min = 55, .simple_max = 80, .carry_over = 50,
               .multiplying = timed(20, 150, 250, 80, 120), .clock = timed(30, 200, 300, 80, 120),
               .bonus_round = true, .bonus_time = 80, .bonus_level = 0, .board_view = 3,
               .rloop = "!106RHYT.WAV", .cd_track = 3,
               .board = {"...........",
                         ".1...2...3.",
                         "...........",
                         "####.###.##",
                         "...........",
                         "@..........",
                         "...........",
                         "##.###.####",
                         "...........",
                         ".4...5...6.",
                         "..........."}},
         Level{.name = "Lantern", .play_time = 150, .simple_min = 50, .simple_max = 75, .carry_over = 30,
               .decrease_after = 40, .decrease_duration = 90, .decrease_min_period = 30,
               .global = timed(40, 250, 350, 100, 150), .clock = timed(30, 200, 300, 80, 120),
               .board_view = 5, .rloop = "!106RHYT.WAV", .cd_track = 4,
               .losing_message = "The lantern waits. Light it again.",
               .board = {"...........",
                         ".1.......2.",
                         "...#####...",
                         "..#.....#..",
                         "..#..5..#..",
                         "....6@7....",
                         "..#.....#..",
                         "..#.....#..",
                         "...##.##...",
                         ".3.......4.",
                         "..........."}},
       },
       {{"Falling stars", 40, 18, 24, 5, 10, -1, 30, 11, 7}}},
      {"HARVEST.QLV", 8, "meadow.lbm",
       {"Harvest Moon", "qm_win.lbm", "qm_nowin.lbm", "!93RHYT.WAV", "!200RHYT.WAV", "texture.lbm", ABUNDANCE,
        HARDER,
        "Gather all you can. Multiplying blocks pay many times over, a global block clears its colour from "
        "the field, and a rich harvest opens the gleaning fields."},
       {
         Level{.name = "Furrows", .play_time = 120, .simple_min = 50, .simple_max = 70,
               .multiplying = timed(15, 120, 200, 60, 100), .bonus_round = true, .bonus_time = 5,
               .bonus_level = 0, .board_view = 0, .rloop = "!112RHYT.WAV", .cd_track = 2,
               .board = {".1.........",
                         "####.####..",
                         "........2..",
                         "..####.####",
                         "...@.......",
                         "####.####..",
                         "......3....",
                         "..####.####",
                         ".4.........",
                         "...........",
                         "..........."}},
         Level{.name = "Orchard", .play_time = 110, .simple_min = 45, .simple_max = 65, .carry_over = 40,
               .multiplying = timed(15, 120, 180, 60, 90), .global = timed(30, 250, 350, 80, 120),
               .board_view = 1, .palette = "ember.lbm", .rloop = "!112RHYT.WAV", .cd_track = 2,
               .board = {"...........",
                         ".#.#.#.#.#.",
                         "..1.....2..",
                         ".#.#.#.#.#.",
                         "...........",
                         ".#.#.@.#.#.",
                         "...........",
                         ".#.#.#.#.#.",
                         "..3.....4..",
                         ".#.#.#.#.#.",
                         ".....5....."},
               .life_force_value = 6},
         Continued{"Orchard at dusk", 40, 30, 45},
         Level{.name = "Granary", .play_time = 130, .simple_min = 40, .simple_max = 60, .carry_over = 40,
               .multiplying = timed(10, 100, 160, 60, 90), .global = timed(20, 200, 300, 80, 120),
               .clock = timed(25, 220, 320, 70, 110), .bonus_round = true, .bonus_time = 8,
               .bonus_level = 1, .board_view = 2, .rloop = "!116RHYT.WAV", .cd_track = 3,
               .board = {"...........",
                         ".1.......2.",
                         "...........",
                         "...#####...",
                         "...#.6.#...",
                         "...#.5.#...",
                         "...#...#...",
                         "...##.##...",
                         "...........",
                         ".3...@...4.",
                         "..........."},
               .life_force_value = 6},
         Level{.name = "Threshing floor", .play_time = 140, .simple_min = 35, .simple_max = 55,
               .carry_over = 30, .decrease_after = 30, .decrease_duration = 90, .decrease_min_period = 18,
               .multiplying = timed(10, 100, 160, 60, 90), .global = timed(20, 200, 300, 80, 120),
               .clock = timed(25, 220, 320, 70, 110), .board_view = 5, .rloop = "!116RHYT.WAV", .cd_track = 4,
               .losing_message = "The barn is full. Sow again.",
               .board = {".....1.....",
                         "....#.#....",
                         "...#.7.#...",
                         "..#..2..#..",
                         ".#.......#.",
                         "3....@....4",
                         ".#.......#.",
                         "..#..5..#..",
                         "...#...#...",
                         "....#.#....",
                         ".....6....."},
               .life_force_value = 8},
       },
       {{"Gleaning", 45, 20, 25, 5, 10, 2, 30, 5, 0}, {"Moonlit gleaning", 40, 14, 18, 6, 15, 3, 22, 9, 7}}},
      {"LONGBRTH.QLV", 8, "night.lbm",
       {"The Long Breath", "qm_win.lbm", "qm_nowin.lbm", "!93RHYT.WAV", "!200RHYT.WAV", "texture.lbm", LONGEVITY,
        HARDEST,
        "Four boards that turn and turn again while the field quickens without end. Clock blocks give you "
        "time; how long can you keep breathing?"},
       {
         Level{.name = "Breathing in", .play_time = 90, .simple_min = 45, .simple_max = 65,
               .decrease_after = 30, .decrease_duration = 300, .decrease_min_period = 12,
               .clock = timed(10, 150, 250, 60, 100), .board_view = 0, .rloop = "!120RHYT.WAV", .cd_track = 2,
               .board = {"...........",
                         ".##.....##.",
                         ".#...1...#.",
                         "...........",
                         "...........",
                         ".2...@...3.",
                         "...........",
                         "...........",
                         ".#...4...#.",
                         ".##.....##.",
                         "..........."}},
         Level{.name = "Hold", .play_time = 80, .simple_min = 40, .simple_max = 60, .carry_over = 50,
               .multiplying = timed(20, 150, 250, 60, 90), .clock = timed(10, 150, 250, 60, 100), .board_view = 3,
               .rloop = "!120RHYT.WAV", .cd_track = 2,
               .board = {"1....#....2",
                         ".###.#.###.",
                         "...........",
                         ".#.##.##.#.",
                         ".#...3...#.",
                         ".#.#.@.#.#.",
                         ".#.......#.",
                         ".#.##.##.#.",
                         "...........",
                         ".###.#.###.",
                         "4....#....5"}},
         Level{.name = "Release", .play_time = 80, .simple_min = 40, .simple_max = 55, .carry_over = 50,
               .global = timed(20, 200, 300, 80, 120), .clock = timed(10, 150, 250, 60, 100), .bonus_round = true,
               .bonus_time = 50, .bonus_level = 0, .board_view = 4, .rloop = "!124RHYT.WAV", .cd_track = 3,
               .board = {"...........",
                         ".1.##.##.2.",
                         "..#.....#..",
                         ".#.......#.",
                         ".#...5...#.",
                         "...........",
                         ".#...@...#.",
                         ".#.......#.",
                         "..#.....#..",
                         ".3.##.##.4.",
                         "......6...."}},
         Continued{"Release, deeper", 30, 25, 35},
         // One-square corridors let the Light Body turn only some colours to the top; the two
         // rooms beside the start let it bring up every colour for every life force.
         Level{.name = "Stillness", .play_time = 90, .simple_min = 40, .simple_max = 55, .carry_over = 60,
               .multiplying = timed(20, 150, 250, 60, 90), .global = timed(20, 200, 300, 80, 120),
               .clock = timed(10, 150, 250, 60, 100), .board_view = 5, .rloop = "!124RHYT.WAV",
               .cd_track = 4, .losing_message = "Breath returns. So will you.",
               .board = {"1....3....2",
                         ".###.#.###.",
                         ".#.......#.",
                         "...#.#.#...",
                         ".#...@...#.",
                         ".#...#...#.",
                         ".#.......#.",
                         "...#.#.#...",
                         ".#.......#.",
                         ".###.#.###.",
                         "4....5....6"}},
       },
       {{"Second wind", 30, 12, 16, 4, 5, 1, 15, 3, 7}}},
      // Written in version 7, which stores capture values in whole points.
      {"STILLWTR.QLV", 7, "tide.lbm",
       {"Still Waters", "qm_win.lbm", "qm_nowin.lbm", "!93RHYT.WAV", "!200RHYT.WAV", "texture.lbm", QUICKENING,
        HARDER,
        "Narrow channels and a deep pool in the middle of the board. Keep a steady current, and the ripples "
        "of the bonus level are yours."},
       {
         Level{.name = "Shallows", .play_time = 110, .simple_min = 55, .simple_max = 75,
               .bonus_round = true, .bonus_time = 55, .bonus_level = 0, .board_view = 0,
               .rloop = "!108RHYT.WAV", .cd_track = 2,
               .board = {"...........",
                         ".1...2...3.",
                         "...........",
                         "###.###.###",
                         "...........",
                         ".....@.....",
                         "...........",
                         "###.###.###",
                         "...........",
                         ".4.......5.",
                         "..........."}},
         Level{.name = "Reeds", .play_time = 100, .simple_min = 50, .simple_max = 70, .carry_over = 50,
               .multiplying = timed(15, 130, 200, 70, 100), .board_view = 4, .rloop = "!108RHYT.WAV", .cd_track = 2,
               .board = {"1.#.....#.2",
                         "..#..#..#..",
                         "..#..#..#..",
                         "6....#.....",
                         "..#.....#..",
                         "..#..@..#..",
                         "..#.....#..",
                         ".....#.....",
                         "..#..#..#..",
                         "..#..#..#..",
                         "3.#..4..#.5"}},
         Level{.name = "Pool", .play_time = 95, .simple_min = 45, .simple_max = 65, .carry_over = 60,
               .clock = timed(20, 200, 300, 80, 120), .board_view = 2, .rloop = "!108RHYT.WAV", .cd_track = 3,
               .board = {"...........",
                         ".1...2...3.",
                         "...........",
                         "...#####...",
                         "...#####...",
                         ".4.#####.5.",
                         "...#####...",
                         "...#####...",
                         "...........",
                         ".6...@...7.",
                         "..........."}},
         Continued{"Pool, rising", 35, 30, 40},
         Level{.name = "Current", .play_time = 120, .simple_min = 40, .simple_max = 60, .carry_over = 40,
               .decrease_after = 30, .decrease_duration = 80, .decrease_min_period = 20,
               .global = timed(20, 220, 320, 90, 130), .clock = timed(25, 220, 320, 80, 110),
               .bonus_round = true, .bonus_time = 75, .bonus_level = 0, .board_view = 6,
               .rloop = "!108RHYT.WAV", .cd_track = 4, .losing_message = "The tide turns. Wade in again.",
               .board = {"1.........7",
                         ".##........",
                         "...##...2..",
                         ".....##....",
                         ".......##..",
                         "3....@....4",
                         "..##.......",
                         "....##.....",
                         "..5...##...",
                         "........##.",
                         "..........6"}},
       },
       {{"Ripples", 35, 15, 20, 5, 8, 2, 20, 17, 1}}},
      // Written in version 6: no clock decrease, and a bonus level fills one solid square
      // every play time x 10 tenths.
      {"SMALLWON.QLV", 6, "garden.lbm",
       {"Small Wonders", "qm_win.lbm", "qm_nowin.lbm", "nosound.wav", "!200RHYT.WAV", "texture2.lbm", ABUNDANCE,
        EASY,
        "A gentle garden for gathering points: slow spawns, open paths, and butterflies that flutter away "
        "when you come near."},
       {
         Level{.name = "Seedlings", .play_time = 150, .simple_min = 70, .simple_max = 100,
               .multiplying = timed(20, 200, 300, 80, 120), .bonus_round = true, .bonus_time = 4,
               .bonus_level = 0, .board_view = 0, .rloop = "!100RHYT.WAV", .cd_track = 2, .life_force_count = 3},
         Level{.name = "Hedges", .play_time = 140, .simple_min = 65, .simple_max = 90, .carry_over = 50,
               .global = timed(30, 250, 350, 100, 150), .board_view = 1, .rloop = "!100RHYT.WAV", .cd_track = 2,
               .board = {"...........",
                         ".1.......2.",
                         "...........",
                         "..#######..",
                         "...........",
                         ".....@.....",
                         "...........",
                         "..#######..",
                         "...........",
                         ".3.......4.",
                         "..........."},
               .life_force_value = 6},
         Level{.name = "Flowerbed", .play_time = 130, .simple_min = 60, .simple_max = 85, .carry_over = 50,
               .multiplying = timed(20, 200, 300, 80, 120), .clock = timed(30, 220, 320, 80, 120),
               .board_view = 3, .rloop = "!100RHYT.WAV", .cd_track = 3,
               .losing_message = "Every bud opens in its own time.",
               .board = {"...........",
                         ".1.......2.",
                         "....#.#....",
                         "...#...#...",
                         "..#..5..#..",
                         "...........",
                         "..#.....#..",
                         "...#...#...",
                         "....#.#....",
                         ".3...@...4.",
                         "..........."},
               .life_force_value = 6},
         Continued{"Flowerbed in bloom", 40, 40, 55},
       },
       {{"Butterflies", 30, 300, 300, 4, 10, -1, 30, 21, 7}}},
  };
}

// Expands the short forms into complete levels that can be written as they are. The entries are
// handled strictly in order, because a sub level copies the last level already finished.
LevelSet build(const SampleSet& sample)
{
  LevelSet set{sample.file_name, sample.version, sample.experience, {}, {}};
  for (const auto& entry : sample.levels) {
    if (const auto* more = std::get_if<Continued>(&entry)) {
      // The parent is the last level pushed, which may itself be a sub level, so several in a row
      // build on each other. There must be one: back() on an empty vector is undefined. The copy
      // is complete before push_back can move the vector's storage, so the reference to the parent
      // is not used after that.
      set.levels.push_back(continued(set.levels.back(), *more));
      continue;
    }
    Level level = std::get<Level>(entry);
    // Done before the level is pushed, so that a following sub level inherits both names. Orchard
    // gets meadow.lbm here and keeps its own ember.lbm as palette; Orchard at dusk then has the
    // same pair. Furrows names no palette and ends up with meadow.lbm for both.
    level.background = sample.background;
    if (level.palette.empty())
      level.palette = sample.background;
    set.levels.push_back(level);
  }
  // Bonus levels go into their own list, so they are never the parent of a sub level and do not
  // shift the numbering of the ordinary ones.
  for (const Bonus& b : sample.bonus_levels)
    set.bonus_levels.push_back(bonus(b));
  return set;
}

// Ends each line with CR LF, the last one included, and turns an empty string into a blank line.
// write_file opens its stream in binary mode, so the two characters reach the disk unchanged on
// every platform.
std::string crlf_lines(const std::vector<std::string>& lines)
{
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

// Prints what is wrong with the set's texts and with the given levels, and returns true if there
// was nothing to print. bonus_levels must match the list passed in, because level_problems applies
// different rules: with true it skips the range check of the capture value, and in version 6 it
// demands the fixed fill period.
bool report_problems(const LevelSet& set, const std::vector<Level>& levels, bool bonus_levels)
{
  // Kept as a flag instead of returning at the first problem, so one run lists everything wrong in
  // this list of levels.
  bool sound = true;
  for (const std::string& problem : experience_problems(set.experience)) {
    std::cerr << "qgen: " << set.file_name << ": " << problem << "\n";
    sound = false;
  }
  for (const Level& level : levels) {
    for (const std::string& problem : level_problems(level, set.version, bonus_levels)) {
      std::cerr << "qgen: " << set.file_name << ", level \"" << level.name << "\": " << problem << "\n";
      sound = false;
    }
  }
  return sound;
}

} // namespace

// Builds all sets anew on each call from constant data, so two calls give equal results and a
// caller may change its copy freely.
std::vector<LevelSet> sample_level_sets()
{
  std::vector<LevelSet> sets;
  for (const SampleSet& sample : sample_sets())
    sets.push_back(build(sample));
  return sets;
}

// A level's board_view is a position in this list: Lantern asks for 5, Current for 6 and the bonus
// level Falling stars for 7. Add new views at the end; one inserted earlier would give the
// existing levels a different view without any message.
std::vector<View> sample_board_views()
{
  // The first value sets how steeply the board is seen, from -0.15 nearly straight down to -1.00
  // low over it. Views 3 and 4 are mirror images that differ in the sign of the third value. In
  // view 5 that value is a quarter of pi, an eighth of a full turn, which brings a corner to the
  // front.
  return {
    {-0.80f, 0.00f, 0.00f, 50.0f, 200.0f},   // 0 the classic slant
    {-0.45f, 0.00f, 0.00f, 45.0f, 220.0f},   // 1 from high above
    {-1.00f, 0.00f, 0.00f, 55.0f, 190.0f},   // 2 low over the board
    {-0.80f, 0.00f, 0.35f, 50.0f, 200.0f},   // 3 turned to the left
    {-0.80f, 0.00f, -0.35f, 50.0f, 200.0f},  // 4 turned to the right
    {-0.75f, 0.00f, 0.785398f, 50.0f, 210.0f}, // 5 corner first, a diamond
    {-0.80f, 0.20f, 0.00f, 50.0f, 200.0f},   // 6 leaning
    {-0.15f, 0.00f, 0.00f, 40.0f, 240.0f},   // 7 nearly straight down
  };
}

// Returns one text with two groups of ten messages. The first group has no heading; a blank line
// and the line in square brackets separate it from the second.
std::string sample_affirmations()
{
  return crlf_lines({
           "Every ending is a doorway",
           "Rest now; the light returns",
           "You are learning with every roll",
           "Patience is also a kind of speed",
           "The board forgets; you remember",
           "Breathe, and begin again",
           "A quiet mind sees the open square",
           "Nothing is lost that was tried",
           "Stillness first, then motion",
           "The next path starts here",
           "",
           "[Win Messages]",
           "You moved like light itself",
           "Clarity has found you",
           "Every colour answered your call",
           "The field bows to a calm heart",
           "You are the one who rolls the world",
           "Joy follows wherever you go",
           "Your focus shines brighter than the board",
           "Well done; the stars agree",
           "Light gathered, light given",
           "You have made the moment whole",
         });
}

// Writes the whole tree below dir and returns false if any part failed. A failure does not stop
// the run: the remaining files are still written, so a partly filled tree can be left behind, and
// the result is what tells the caller.
bool write_tree(const std::filesystem::path& dir)
{
  bool ok = true;
  for (const LevelSet& set : sample_level_sets()) {
    // Ordinary levels come first, and the || skips the second call if they have problems. Problems
    // in the set's texts, which both calls would find, are therefore printed once; those of the
    // bonus levels appear after the ordinary ones have been put right.
    if (!report_problems(set, set.levels, false) || !report_problems(set, set.bonus_levels, true)) {
      // A set with problems is not written at all, as the writer would cut its texts or store
      // values that do not fit. The other sets go on.
      ok = false;
      continue;
    }
    // The call stands before && ok on purpose: the other way round, one earlier failure would skip
    // this write and all later ones. The steps below keep the same order. write_file creates the
    // QLVRL folder when it is needed.
    ok = write_file(dir / "QLVRL" / set.file_name, levelset_file(set)) && ok;
  }
  // Written whether or not the sets passed their checks, because the levels refer to these views
  // by number alone.
  ok = write_file(dir / "QUIMBALT.BVW", boardview_file(sample_board_views())) && ok;
  ok = write_text_file(dir / "QUIMISMS.TXT", sample_affirmations()) && ok;
  ok = write_art(dir / "art") && ok;
  // Gets the complete list again, including any set that was skipped above.
  ok = write_sounds(dir, sample_level_sets()) && ok;
  ok = write_help_files(dir) && ok;
  // main turns this into the exit status: 0 for true, 1 for false.
  return ok;
}

} // namespace qgen
