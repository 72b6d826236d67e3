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

#include "tools/qgen/art_pictures.h"
#include "tools/qgen/help_writer.h"
#include "tools/qgen/le_writer.h"
#include "tools/qgen/sample_sounds.h"

namespace qgen {
namespace {

// A sub level: the level goes on on its board with its own time and spawn rates.
Level continued(const Level& parent, std::string name, int play_time, int simple_min, int simple_max)
{
  Level sub = parent;
  sub.name = std::move(name);
  sub.sub_level = true;
  sub.play_time = play_time;
  sub.simple_min = simple_min;
  sub.simple_max = simple_max;
  return sub;
}

// A bonus level on an open board: the life forces jump, and every simple-block period
// turns the first empty square solid. Bonus levels are played under the night sky in
// the colours of the aurora.
Level bonus(std::string name, int play_time, int fill_min, int fill_max, int forces, int value, int jump, int jump_period,
            int seed, int view, std::string rloop)
{
  Level b;
  b.name = std::move(name);
  b.play_time = play_time;
  b.simple_min = fill_min;
  b.simple_max = fill_max;
  b.capture_value = 2;
  b.bonus_level = seed;  // a bonus level's own random sequence
  b.board_view = view;
  b.background = "night.lbm";
  b.palette = "aurora.lbm";
  b.rloop = std::move(rloop);
  b.cd_track = 6;
  b.life_force_count = forces;
  b.life_force_value = value;
  b.jump_distance = jump;
  b.jump_period = jump_period;
  return b;
}

LevelSet first_light()
{
  const std::string bg = "dawn.lbm";
  LevelSet set{"FIRSTLIT.QLV", 8,
               {"First Light", "qm_win.lbm", "qm_nowin.lbm", "!93RHYT.WAV", "!200RHYT.WAV", "texture.lbm", QUICKENING, EASY,
                "Five calm boards to learn the roll of the Light Body. Turn the colour of the life force to the top, "
                "gather it, and go on before the field fills."},
               {},
               {}};
  set.levels.push_back(Level{.name = "Open field", .play_time = 150, .simple_min = 80, .simple_max = 110,
                             .background = bg, .palette = bg, .rloop = "!104RHYT.WAV", .cd_track = 2,
                             .life_force_count = 3});
  set.levels.push_back(Level{.name = "Four stones", .play_time = 140, .simple_min = 70, .simple_max = 100,
                             .bonus_round = true, .bonus_time = 70, .bonus_level = 0, .board_view = 1,
                             .background = bg, .palette = bg, .rloop = "!104RHYT.WAV", .cd_track = 2,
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
                                       "..........."}});
  const Level crossing{.name = "Crossing", .play_time = 100, .simple_min = 60, .simple_max = 90, .carry_over = 50,
                       .multiplying = timed(20, 150, 250, 80, 120), .board_view = 0, .background = bg, .palette = bg,
                       .rloop = "!106RHYT.WAV", .cd_track = 3,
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
                                 ".....#....."}};
  set.levels.push_back(crossing);
  set.levels.push_back(continued(crossing, "Crossing, quicker", 40, 35, 50));
  set.levels.push_back(Level{.name = "Gallery", .play_time = 130, .simple_min = 55, .simple_max = 80, .carry_over = 50,
                             .multiplying = timed(20, 150, 250, 80, 120), .clock = timed(30, 200, 300, 80, 120),
                             .bonus_round = true, .bonus_time = 80, .bonus_level = 0, .board_view = 3,
                             .background = bg, .palette = bg, .rloop = "!106RHYT.WAV", .cd_track = 3,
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
                                       "..........."}});
  set.levels.push_back(Level{.name = "Lantern", .play_time = 150, .simple_min = 50, .simple_max = 75, .carry_over = 30,
                             .decrease_after = 40, .decrease_duration = 90, .decrease_min_period = 30,
                             .global = timed(40, 250, 350, 100, 150), .clock = timed(30, 200, 300, 80, 120),
                             .board_view = 5, .background = bg, .palette = bg, .rloop = "!106RHYT.WAV", .cd_track = 4,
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
                                       "..........."}});
  set.bonus_levels.push_back(bonus("Falling stars", 40, 18, 24, 5, 10, -1, 30, 11, 7, "!130RHYT.WAV"));
  return set;
}

LevelSet harvest_moon()
{
  const std::string bg = "meadow.lbm";
  LevelSet set{"HARVEST.QLV", 8,
               {"Harvest Moon", "qm_win.lbm", "qm_nowin.lbm", "!93RHYT.WAV", "!200RHYT.WAV", "texture.lbm", ABUNDANCE,
                HARDER,
                "Gather all you can. Multiplying blocks pay many times over, a global block clears its colour from "
                "the field, and a rich harvest opens the gleaning fields."},
               {},
               {}};
  set.levels.push_back(Level{.name = "Furrows", .play_time = 120, .simple_min = 50, .simple_max = 70,
                             .multiplying = timed(15, 120, 200, 60, 100), .bonus_round = true, .bonus_time = 5,
                             .bonus_level = 0, .board_view = 0, .background = bg, .palette = bg,
                             .rloop = "!112RHYT.WAV", .cd_track = 2,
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
                                       "..........."}});
  const Level orchard{.name = "Orchard", .play_time = 110, .simple_min = 45, .simple_max = 65, .carry_over = 40,
                      .multiplying = timed(15, 120, 180, 60, 90), .global = timed(30, 250, 350, 80, 120),
                      .board_view = 1, .background = bg, .palette = "ember.lbm", .rloop = "!112RHYT.WAV", .cd_track = 2,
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
                      .life_force_value = 6};
  set.levels.push_back(orchard);
  set.levels.push_back(continued(orchard, "Orchard at dusk", 40, 30, 45));
  set.levels.push_back(Level{.name = "Granary", .play_time = 130, .simple_min = 40, .simple_max = 60, .carry_over = 40,
                             .multiplying = timed(10, 100, 160, 60, 90), .global = timed(20, 200, 300, 80, 120),
                             .clock = timed(25, 220, 320, 70, 110), .bonus_round = true, .bonus_time = 8,
                             .bonus_level = 1, .board_view = 2, .background = bg, .palette = bg,
                             .rloop = "!116RHYT.WAV", .cd_track = 3,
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
                             .life_force_value = 6});
  set.levels.push_back(Level{.name = "Threshing floor", .play_time = 140, .simple_min = 35, .simple_max = 55,
                             .carry_over = 30, .decrease_after = 30, .decrease_duration = 90, .decrease_min_period = 18,
                             .multiplying = timed(10, 100, 160, 60, 90), .global = timed(20, 200, 300, 80, 120),
                             .clock = timed(25, 220, 320, 70, 110), .board_view = 5, .background = bg, .palette = bg,
                             .rloop = "!116RHYT.WAV", .cd_track = 4,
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
                             .life_force_value = 8});
  set.bonus_levels.push_back(bonus("Gleaning", 45, 20, 25, 5, 10, 2, 30, 5, 0, "!130RHYT.WAV"));
  set.bonus_levels.push_back(bonus("Moonlit gleaning", 40, 14, 18, 6, 15, 3, 22, 9, 7, "!130RHYT.WAV"));
  return set;
}

LevelSet long_breath()
{
  const std::string bg = "night.lbm";
  const TimedBlocks clocks = timed(10, 150, 250, 60, 100);
  LevelSet set{"LONGBRTH.QLV", 8,
               {"The Long Breath", "qm_win.lbm", "qm_nowin.lbm", "!93RHYT.WAV", "!200RHYT.WAV", "texture.lbm", LONGEVITY,
                HARDEST,
                "Four boards that turn and turn again while the field quickens without end. Clock blocks give you "
                "time; how long can you keep breathing?"},
               {},
               {}};
  set.levels.push_back(Level{.name = "Breathing in", .play_time = 90, .simple_min = 45, .simple_max = 65,
                             .decrease_after = 30, .decrease_duration = 300, .decrease_min_period = 12, .clock = clocks,
                             .board_view = 0, .background = bg, .palette = bg, .rloop = "!120RHYT.WAV", .cd_track = 2,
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
                                       "..........."}});
  set.levels.push_back(Level{.name = "Hold", .play_time = 80, .simple_min = 40, .simple_max = 60, .carry_over = 50,
                             .multiplying = timed(20, 150, 250, 60, 90), .clock = clocks, .board_view = 3,
                             .background = bg, .palette = bg, .rloop = "!120RHYT.WAV", .cd_track = 2,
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
                                       "4....#....5"}});
  const Level release{.name = "Release", .play_time = 80, .simple_min = 40, .simple_max = 55, .carry_over = 50,
                      .global = timed(20, 200, 300, 80, 120), .clock = clocks, .bonus_round = true, .bonus_time = 50,
                      .bonus_level = 0, .board_view = 4, .background = bg, .palette = bg, .rloop = "!124RHYT.WAV",
                      .cd_track = 3,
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
                                "......6...."}};
  set.levels.push_back(release);
  set.levels.push_back(continued(release, "Release, deeper", 30, 25, 35));
  // One-square corridors let the Light Body turn only some colours to the top; the two
  // rooms beside the start let it bring up every colour for every life force.
  set.levels.push_back(Level{.name = "Stillness", .play_time = 90, .simple_min = 40, .simple_max = 55, .carry_over = 60,
                             .multiplying = timed(20, 150, 250, 60, 90), .global = timed(20, 200, 300, 80, 120),
                             .clock = clocks, .board_view = 5, .background = bg, .palette = bg, .rloop = "!124RHYT.WAV",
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
                                       "4....5....6"}});
  set.bonus_levels.push_back(bonus("Second wind", 30, 12, 16, 4, 5, 1, 15, 3, 7, "!130RHYT.WAV"));
  return set;
}

// Written in version 7, which stores capture values in whole points.
LevelSet still_waters()
{
  const std::string bg = "tide.lbm";
  LevelSet set{"STILLWTR.QLV", 7,
               {"Still Waters", "qm_win.lbm", "qm_nowin.lbm", "!93RHYT.WAV", "!200RHYT.WAV", "texture.lbm", QUICKENING,
                HARDER,
                "Narrow channels and a deep pool in the middle of the board. Keep a steady current, and the ripples "
                "of the bonus level are yours."},
               {},
               {}};
  set.levels.push_back(Level{.name = "Shallows", .play_time = 110, .simple_min = 55, .simple_max = 75,
                             .bonus_round = true, .bonus_time = 55, .bonus_level = 0, .board_view = 0,
                             .background = bg, .palette = bg, .rloop = "!108RHYT.WAV", .cd_track = 2,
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
                                       "..........."}});
  set.levels.push_back(Level{.name = "Reeds", .play_time = 100, .simple_min = 50, .simple_max = 70, .carry_over = 50,
                             .multiplying = timed(15, 130, 200, 70, 100), .board_view = 4, .background = bg,
                             .palette = bg, .rloop = "!108RHYT.WAV", .cd_track = 2,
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
                                       "3.#..4..#.5"}});
  const Level pool{.name = "Pool", .play_time = 95, .simple_min = 45, .simple_max = 65, .carry_over = 60,
                   .clock = timed(20, 200, 300, 80, 120), .board_view = 2, .background = bg, .palette = bg,
                   .rloop = "!108RHYT.WAV", .cd_track = 3,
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
                             "..........."}};
  set.levels.push_back(pool);
  set.levels.push_back(continued(pool, "Pool, rising", 35, 30, 40));
  set.levels.push_back(Level{.name = "Current", .play_time = 120, .simple_min = 40, .simple_max = 60, .carry_over = 40,
                             .decrease_after = 30, .decrease_duration = 80, .decrease_min_period = 20,
                             .global = timed(20, 220, 320, 90, 130), .clock = timed(25, 220, 320, 80, 110),
                             .bonus_round = true, .bonus_time = 75, .bonus_level = 0, .board_view = 6,
                             .background = bg, .palette = bg, .rloop = "!108RHYT.WAV", .cd_track = 4,
                             .losing_message = "The tide turns. Wade in again.",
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
                                       "..........6"}});
  set.bonus_levels.push_back(bonus("Ripples", 35, 15, 20, 5, 8, 2, 20, 17, 1, "!130RHYT.WAV"));
  return set;
}

// Written in version 6: no clock decrease, and a bonus level fills one solid square
// every play time x 10 tenths.
LevelSet small_wonders()
{
  const std::string bg = "garden.lbm";
  LevelSet set{"SMALLWON.QLV", 6,
               {"Small Wonders", "qm_win.lbm", "qm_nowin.lbm", "nosound.wav", "!200RHYT.WAV", "texture2.lbm", ABUNDANCE,
                EASY,
                "A gentle garden for gathering points: slow spawns, open paths, and butterflies that flutter away "
                "when you come near."},
               {},
               {}};
  set.levels.push_back(Level{.name = "Seedlings", .play_time = 150, .simple_min = 70, .simple_max = 100,
                             .multiplying = timed(20, 200, 300, 80, 120), .bonus_round = true, .bonus_time = 4,
                             .bonus_level = 0, .board_view = 0, .background = bg, .palette = bg,
                             .rloop = "!100RHYT.WAV", .cd_track = 2, .life_force_count = 3});
  set.levels.push_back(Level{.name = "Hedges", .play_time = 140, .simple_min = 65, .simple_max = 90, .carry_over = 50,
                             .global = timed(30, 250, 350, 100, 150), .board_view = 1, .background = bg, .palette = bg,
                             .rloop = "!100RHYT.WAV", .cd_track = 2,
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
                             .life_force_value = 6});
  const Level flowerbed{.name = "Flowerbed", .play_time = 130, .simple_min = 60, .simple_max = 85, .carry_over = 50,
                        .multiplying = timed(20, 200, 300, 80, 120), .clock = timed(30, 220, 320, 80, 120),
                        .board_view = 3, .background = bg, .palette = bg, .rloop = "!100RHYT.WAV", .cd_track = 3,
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
                        .life_force_value = 6};
  set.levels.push_back(flowerbed);
  set.levels.push_back(continued(flowerbed, "Flowerbed in bloom", 40, 40, 55));
  set.bonus_levels.push_back(bonus("Butterflies", 30, 300, 300, 4, 10, -1, 30, 21, 7, "!130RHYT.WAV"));
  return set;
}

std::string crlf_lines(const std::vector<std::string>& lines)
{
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

bool report_problems(const LevelSet& set, const std::vector<Level>& levels, bool bonus_levels)
{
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

std::vector<LevelSet> sample_level_sets() { return {first_light(), harvest_moon(), long_breath(), still_waters(), small_wonders()}; }

std::vector<View> sample_board_views()
{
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

bool write_tree(const std::filesystem::path& dir)
{
  bool ok = true;
  for (const LevelSet& set : sample_level_sets()) {
    if (!report_problems(set, set.levels, false) || !report_problems(set, set.bonus_levels, true)) {
      ok = false;
      continue;
    }
    ok = write_file(dir / "QLVRL" / set.file_name, levelset_file(set)) && ok;
  }
  ok = write_file(dir / "QUIMBALT.BVW", boardview_file(sample_board_views())) && ok;
  ok = write_text_file(dir / "QUIMISMS.TXT", sample_affirmations()) && ok;
  ok = write_art(dir / "art") && ok;
  ok = write_sounds(dir, sample_level_sets()) && ok;
  ok = write_help_files(dir) && ok;
  return ok;
}

} // namespace qgen
