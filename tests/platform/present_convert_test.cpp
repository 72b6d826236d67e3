// The screen converted through the hardware palette: every pixel its entry's colour, opaque, and
// nothing written past the converted part of each row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/host/present_impl.h"
#include "platform/rect.h"

using namespace win;

namespace {

// Each entry's three colour bytes differ from each other and from the other entries', and the
// pixels run through every index, so a byte taken from the wrong plane, pixel or entry shows.
detail::HostScreen sample_screen(int width, int height)
{
  detail::HostScreen s;
  s.width = width;
  s.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      s.pixels.push_back(static_cast<uint8_t>(x * 7 + y * 31));
  for (int i = 0; i < 256; ++i)
    s.palette[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 37 + 11), 0};
  return s;
}

uint32_t expected_colour(const detail::HostScreen& s, int x, int y)
{
  const PALETTEENTRY& e = s.palette[s.pixels[static_cast<size_t>(y) * s.width + x]];
  return 0xFF000000u | (static_cast<uint32_t>(e.peRed) << 16) | (static_cast<uint32_t>(e.peGreen) << 8) | e.peBlue;
}

// Each way of converting that this processor can run.
class PresentConvertTest : public ::testing::TestWithParam<detail::Conversion> {
protected:
  void SetUp() override
  {
    if (!detail::conversion_available(GetParam()))
      GTEST_SKIP() << "the processor cannot convert this way";
  }
};

TEST_P(PresentConvertTest, EveryPixelTakesItsEntrysColourAndTheRestOfEachRowIsLeftAlone)
{
  const detail::HostScreen screen = sample_screen(200, 4);
  // Whole 64-pixel blocks, a part block alone, blocks with a remainder, and starts off a block.
  const RECT areas[] = {{0, 0, 200, 4}, {0, 1, 1, 2}, {3, 0, 66, 4}, {0, 2, 64, 3},
                        {0, 0, 65, 2}, {5, 1, 135, 4}, {136, 3, 200, 4}, {199, 0, 200, 4}};
  constexpr uint32_t UNTOUCHED = 0xABABABABu;
  constexpr int SPARE = 5; // pixels of pitch beyond each converted row
  for (const RECT& area : areas) {
    const int width = detail::rect_width(area);
    const int pitch = (width + SPARE) * 4;
    std::vector<uint32_t> out(static_cast<size_t>(width + SPARE) * detail::rect_height(area), UNTOUCHED);
    detail::convert_rows_by(GetParam(), screen, area, reinterpret_cast<uint8_t*>(out.data()), pitch);
    for (int y = 0; y < detail::rect_height(area); ++y) {
      const uint32_t* row = &out[static_cast<size_t>(y) * (width + SPARE)];
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(row[x], expected_colour(screen, area.left + x, area.top + y))
            << "area from " << area.left << "," << area.top << " width " << width << ", pixel " << x << "," << y;
      for (int x = width; x < width + SPARE; ++x)
        ASSERT_EQ(row[x], UNTOUCHED) << "area from " << area.left << " width " << width << ", row " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, PresentConvertTest,
                         ::testing::Values(detail::Conversion::TABLE, detail::Conversion::BYTE_PERMUTES),
                         [](const ::testing::TestParamInfo<detail::Conversion>& info) {
                           return info.param == detail::Conversion::TABLE ? std::string("Table")
                                                                          : std::string("BytePermutes");
                         });

} // namespace
