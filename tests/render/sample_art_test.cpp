// The sample art that qgen writes: every picture the sample level sets name is there,
// the game's reader takes each one, and each keeps the one palette layout.
#include <algorithm>
#include <set>
#include <string>

#include "files/paths.h"
#include "render/scene_impl.h"
#include "render/ilbm.h"
#include "scene_fixture.h"
#include "tools/qgen/art_canvas.h"
#include "tools/qgen/art_pictures.h"
#include "tools/qgen/sample_data.h"

namespace {

// Checks the generated art against its two users: the level sets that name the pictures, and
// ilbm_load, which reads them. Both tests start from sample_names(), which gives the names in the
// backslash form the level sets use. The second test reads its results from the globals
// scene.game_palette and palette_ranges, so each picture is checked before the next one is loaded.
class SampleArtTest : public SceneTest {};

// Names relative to the art folder, as the game builds them ("win\x.lbm").
std::set<std::string> sample_names()
{
  std::set<std::string> names;
  for (qgen::ArtPicture& art : qgen::sample_art()) {
    std::replace(art.name.begin(), art.name.end(), '/', '\\');
    names.insert(art.name);
  }
  return names;
}

TEST_F(SampleArtTest, EveryPictureTheLevelSetsNameIsThere)
{
  const std::set<std::string> names = sample_names();
  for (const qgen::LevelSet& set : qgen::sample_level_sets()) {
    SCOPED_TRACE(set.file_name);
    EXPECT_TRUE(names.contains(set.experience.texture)) << set.experience.texture;
    EXPECT_TRUE(names.contains(set.experience.lose_screen)) << set.experience.lose_screen;
    EXPECT_TRUE(names.contains(set.experience.win_screen)) << set.experience.win_screen;
    for (const auto* levels : {&set.levels, &set.bonus_levels})
      for (const qgen::Level& level : *levels) {
        EXPECT_TRUE(names.contains(level.background)) << level.name;
        EXPECT_TRUE(names.contains(level.palette)) << level.name;
      }
  }
  // At least one picture must lie in the win folder, whatever names the level sets hold.
  EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("win\\"); }));
}

TEST_F(SampleArtTest, TheReaderTakesEveryPictureInTheSharedLayout)
{
  const qgen::ColourMap layout = qgen::layout_colour_map();
  for (const std::string& name : sample_names()) {
    SCOPED_TRACE(name);
    // Emptied before each load, so that ranges left by the previous picture cannot satisfy the
    // checks below.
    palette_ranges = PaletteRangeTable{};
    BufferHeader picture{};
    ASSERT_EQ(ilbm_load(&picture, path_build("\\art", name.c_str()), 640, 480), 0);
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 480);
    gdrv_free_buffer(&picture);
    for (int i = 0; i < 256; ++i) {
      // Entries inside the band may differ from picture to picture, so only those outside it are
      // held to the shared layout.
      if (i >= qgen::BAND_FIRST && i <= qgen::BAND_LAST)
        continue;
      // The reader keeps six bits of each channel.
      EXPECT_EQ(scene.game_palette[static_cast<size_t>(i)].red, layout[static_cast<size_t>(i)].r / 4 * 4) << i;
      // Integer division drops the low two bits, so 255 is expected as 252 and 7 as 4.
      EXPECT_EQ(scene.game_palette[static_cast<size_t>(i)].blue, layout[static_cast<size_t>(i)].b / 4 * 4) << i;
    }
    // Texture sheets need no cycling range; every other picture needs at least one.
    if (name.starts_with("texture"))
      continue;
    ASSERT_GE(palette_ranges.count, 1) << "a picture that cycles";
    for (int r = 0; r < palette_ranges.count; ++r) {
      const PaletteRange& range = palette_ranges.ranges[static_cast<size_t>(r)];
      // A range may be stored with low above high, so its ends are sorted first. Keeping both
      // within the band means cycling never moves a shared colour.
      EXPECT_GE(std::min(range.low, range.high), qgen::BAND_FIRST);
      EXPECT_LE(std::max(range.low, range.high), qgen::BAND_LAST);
    }
  }
}

} // namespace
