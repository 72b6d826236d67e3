// The art of the scene: what art_sync loads when names change, its messages, the
// failures of sheets, backgrounds and pictures, and where the textures come from.
#include <cstring>

#include "files/levelset.h"
#include "flow_doubles.h"
#include "render/art.h"
#include "render/art_impl.h"
#include "render/scene_impl.h"
#include "render/view.h"
#include "rules/game_records.h"
#include "scene_doubles.h"
#include "scene_fixture.h"
#include "tools/qgen/art_sheet.h"

namespace {

// Drives the scene through changes of art names and checks what gets loaded, shown or kept. A test
// usually calls show_board() first, changes names with set_level_art() or a levelset_set function,
// and lets view_new_board() bring the scene up to date. Results are read from the counters in
// scene_log and from the pixels of the scene's buffers and textures. The counters keep running
// within a test, so several tests note a value just before the call they measure.
class ArtTest : public SceneTest {
protected:
  // Loads counted by the windows cleared for them.
  int loads() const { return scene_log.main_clears; }
  // Compares a 64 by 64 tile whose top left pixel is (x, y) in the sheet. Texture rows are packed
  // 64 bytes apart while sheet rows are sheet.width apart, so each row is compared on its own; the
  // tile must lie wholly inside the sheet.
  static bool same_tile(const Texture* t, const qgen::Canvas& sheet, int x, int y)
  {
    for (int r = 0; r < 64; ++r)
      if (std::memcmp(t->Bits + 64 * r, &sheet.pixels[static_cast<size_t>(y + r) * sheet.width + x], 64) != 0)
        return false;
    return true;
  }
};

TEST_F(ArtTest, OnlyArtWhoseNameChangedIsLoaded)
{
  show_board();
  EXPECT_EQ(loads(), 1);
  view_paint();
  view_new_board();
  EXPECT_EQ(loads(), 1) << "the sheet read at start-up, the background and the colours in use";
  set_level_art("DAWN.LBM", "dawn.lbm");
  view_new_board();
  EXPECT_EQ(loads(), 2) << "a name that differs in case loads again";
  levelset_set_texture("texture.lbm");
  set_level_art("DAWN.LBM", "tide.lbm");
  const int palettes = scene_log.palettes_set;
  // Two names have changed, the sheet's and the colours', yet one call adds one load and one
  // palette, so reading the sheet must not set a palette too.
  view_new_board();
  EXPECT_EQ(loads(), 3);
  EXPECT_EQ(scene_log.palettes_set, palettes + 1) << "only the colour map";
}

TEST_F(ArtTest, AGameShowsWhichLevelItIsLoading)
{
  struct Case {
    int state;
    int levels_completed;
    int in_bonus;
    const char* message;  // null: nothing written
  };
  // The message depends on both state and progress: a running game gets one with a level completed
  // or in a bonus level, while a paused game gets none even after three levels.
  const Case cases[] = {
    {STATE_STARTING, 0, 0, "Ascending..."},
    {STATE_RUNNING, 2, 0, "Transcending..."},
    {STATE_RUNNING, 0, 1, "Transcending..."},
    {STATE_IDLE, 0, 0, nullptr},
    {STATE_PAUSED_BY_PLAYER, 3, 0, nullptr},
  };
  const char* names[] = {"meadow.lbm", "tide.lbm"};
  int n = 0;
  for (const Case& c : cases) {
    game_state.state = static_cast<int16_t>(c.state);
    game_state.levels_completed = static_cast<int16_t>(c.levels_completed);
    game_state.in_bonus_level = static_cast<int16_t>(c.in_bonus);
    flow_log.messages.clear();
    // Alternating the background gives each case a different name from the one before; with an
    // unchanged name nothing would load and no message could appear.
    set_level_art(names[n++ % 2], "dawn.lbm");
    view_new_board();
    if (c.message == nullptr)
      EXPECT_TRUE(flow_log.messages.empty()) << c.state;
    else
      EXPECT_EQ(flow_log.messages, std::vector<std::string>{c.message}) << c.state;
  }
}

TEST_F(ArtTest, AMissingBackgroundIsIndexNineAndIsNotTriedAgain)
{
  set_level_art("nothing.lbm", "dawn.lbm");
  show_board();
  EXPECT_EQ(frame_of(scene.background_buffer).at(0, 0), 9);
  EXPECT_EQ(frame_of(scene.scene_buffer).at(639, 0), 9);
  const int before = loads();
  // The missing name counts as the one in use, so this call finds nothing changed.
  view_new_board();
  EXPECT_EQ(loads(), before);
}

TEST_F(ArtTest, ReturningFromAPictureLoadsTheLevelsColoursAgain)
{
  show_board();
  art_show_win_picture();
  EXPECT_EQ(scene.board_shown, 0);
  EXPECT_EQ(scene.cycling_on, 1);
  // Noted after the picture is shown, so only the palette set by view_new_board() is counted. No
  // name has changed here; the picture alone makes the level's colours due again.
  const int palettes = scene_log.palettes_set;
  view_new_board();
  EXPECT_EQ(scene_log.palettes_set, palettes + 1);

  levelset_set_lose_screen("qm_nowin.lbm");
  art_show_lose_picture();
  EXPECT_EQ(scene_log.level_texts, 1);
  const Frame lose = frame_of(scene.scene_buffer);
  art_show_picture("missing.lbm");
  EXPECT_TRUE(frame_of(scene.scene_buffer) == lose) << "a picture that cannot be read leaves the scene";
}

TEST_F(ArtTest, TexturesAreCutFromTheirPlacesAndRefilledInPlace)
{
  const qgen::Canvas first = qgen::texture_sheet(qgen::SHEET_BEVEL);
  // Tiles sit on a 64 pixel grid: (128, 64) is column 2, row 1, and (320, 256) is column 5, row 4,
  // both counted from 0.
  EXPECT_TRUE(same_tile(scene.multiplying_textures[12], first, 128, 64));
  EXPECT_TRUE(same_tile(scene.clock_textures[15], first, 320, 256));
  EXPECT_TRUE(same_tile(scene.cube_textures[2], first, 256, 128));
  EXPECT_TRUE(same_tile(scene.life_force_textures[5], first, 320, 320));
  EXPECT_EQ(scene.multiplying_textures[12]->Mode, TEXTURE_KEYED);
  EXPECT_EQ(scene.cube_textures[2]->Mode, TEXTURE_OPAQUE);

  show_board();
  // The pointer is kept to show that a new sheet refills the same Texture object, so pointers
  // already held to it stay good.
  const Texture* slot = scene.clock_textures[15];
  levelset_set_texture("texture2.lbm");
  view_new_board();
  EXPECT_EQ(scene.clock_textures[15], slot);
  EXPECT_TRUE(same_tile(scene.clock_textures[15], qgen::texture_sheet(qgen::SHEET_RINGS), 320, 256));
  EXPECT_EQ(scene.clock_textures[15]->Mode, TEXTURE_KEYED);
}

TEST_F(ArtTest, ASheetThatCannotBeReadKeepsTheTexturesAndTheBackground)
{
  const std::vector<uint8_t> sheet = read_file("art/texture2.lbm");
  // Half a file can be opened but runs out while being read, whereas absent.lbm cannot be opened
  // at all; both failures must end the same way.
  write_file("art/broken.lbm", std::vector<uint8_t>(sheet.begin(), sheet.begin() + static_cast<long>(sheet.size() / 2)));
  show_board();
  const Frame background = frame_of(scene.background_buffer);
  // 4096 is one whole tile, 64 rows of 64 texels.
  const std::vector<uint8_t> tile(scene.cube_textures[0]->Bits, scene.cube_textures[0]->Bits + 4096);
  for (const char* name : {"broken.lbm", "absent.lbm"}) {
    SCOPED_TRACE(name);
    levelset_set_texture(name);
    view_new_board();
    EXPECT_TRUE(frame_of(scene.background_buffer) == background) << "the background comes back";
    EXPECT_TRUE(std::equal(tile.begin(), tile.end(), scene.cube_textures[0]->Bits));
    view_tick(0);
    EXPECT_TRUE(frame_of(scene.background_buffer) == background);
    // Unlike a missing background, a failed sheet is not taken as the one in use, so the same name
    // is tried again on the next call.
    const int before = loads();
    view_new_board();
    EXPECT_EQ(loads(), before + 1) << "the next synchronisation tries again";
  }
}

TEST_F(ArtTest, TheTitleIsShownAndCycles)
{
  view_show_title();
  EXPECT_EQ(scene.cycling_on, 1);
  ASSERT_FALSE(scene_log.blits.empty());
  EXPECT_EQ(scene_log.blits.back().width, 640);
  const ScreenWindow& main = scene_log.windows.at(main_window);
  EXPECT_EQ(main.at(320, 130), frame_of(scene.scene_buffer).at(320, 130));
}

} // namespace
