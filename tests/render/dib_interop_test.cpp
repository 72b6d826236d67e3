// Bitmap files against an independent reader and writer: ImageMagick's convert and identify.
// Without ImageMagick the tests are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dib_pixels.h"
#include "display_window.h"
#include "platform/ui_test.h"
#include "render/dib.h"
#include "tests/platform_core/temp_folder.h"

namespace {

// A picture with no pixels stands for a failed read or conversion; it differs from any real
// picture, so the comparisons in the tests then fail.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb; // rows from the top
};

// True only if the shell could run the command and it ended with status 0. Paths go into the
// command without quotes, so they must not contain spaces.
bool run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

// A pipeline's status is that of its last command, so another program that happens to be called
// identify does not count.
bool have_imagemagick() { return run("identify -version | grep -q ImageMagick"); }

Picture read_ppm(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int max = 0;
  Picture p;
  in >> magic >> p.width >> p.height >> max;
  // Exactly one whitespace byte separates the header from the pixels. Skipping more, as >> would,
  // could swallow pixel bytes that look like blanks.
  in.get();
  if (magic != "P6" || max != 255)
    return {};
  for (int i = 0; i < p.width * p.height; ++i) {
    unsigned char c[3] = {};
    in.read(reinterpret_cast<char*>(c), 3);
    p.rgb.push_back(uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2]);
  }
  // A file that ends too early puts the stream in a failed state, and the partly filled picture is
  // dropped.
  return in ? p : Picture{};
}

void write_ppm(const std::string& path, const Picture& p)
{
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << p.width << " " << p.height << "\n255\n";
  for (uint32_t c : p.rgb) {
    const char bytes[3] = {static_cast<char>(c >> 16), static_cast<char>(c >> 8), static_cast<char>(c)};
    out.write(bytes, 3);
  }
}

// What ImageMagick sees in a bitmap file.
Picture imagemagick_pixels(const TempFolder& folder, const std::string& bmp)
{
  const std::string ppm = folder / (bmp + ".ppm");
  // A depth of 8 makes the largest sample value 255, the only one read_ppm accepts.
  if (!run("convert " + (folder / bmp) + " -depth 8 " + ppm))
    return {};
  return read_ppm(ppm);
}

class DibInteropTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // A skip in SetUp keeps the test body from running, so the tests can use the tools without
    // asking again.
    if (!have_imagemagick())
      GTEST_SKIP() << "ImageMagick (convert, identify) is not installed: the bitmap files are not checked against it";
    ASSERT_NE(open_display_window(0, 0, 64, 48), nullptr);
  }
  void TearDown() override { win::test::reset(); }
  TempFolder folder;
};

// Writes a raw pixel value, an index or 0xRRGGBB, at any of the depths used here. Below 8 bits the
// value must be less than 1 << bits, since its excess bits are not masked off and would spill into
// neighbouring pixels.
void set_pixel(DibInfoHeader* dib, int x, int y_from_top, uint32_t value)
{
  const int height = std::abs(dib->height);
  // A positive height means that the bottom row is stored first: with 7 rows, the top one is
  // stored row 6. With a negative height the order is already from the top.
  const int row = dib->height > 0 ? height - 1 - y_from_top : y_from_top;
  uint8_t* p = dib_bits(dib) + dib_row_bytes(dib->width, dib->bit_count) * row;
  const int bits = dib->bit_count;
  if (bits >= 8) {
    // The low byte goes first, so a 24-bit 0xRRGGBB is stored as blue, green, red.
    for (int i = 0; i < bits / 8; ++i)
      p[x * bits / 8 + i] = static_cast<uint8_t>(value >> (8 * i));
    return;
  }
  const int bit = x * bits;
  // The leftmost pixel takes the highest bits. At 4 bits, x = 0 gives a shift of 4 and x = 1 a
  // shift of 0; at 1 bit, x = 2 gives 5.
  const int shift = 8 - bits - bit % 8;
  p[bit / 8] = static_cast<uint8_t>((p[bit / 8] & ~(((1 << bits) - 1) << shift)) | value << shift);
}

TEST_F(DibInteropTest, FilesWrittenHereReadTheSameInImageMagick)
{
  struct Case {
    const char* what;
    int bits;
    int width;
    int height;
    bool top_down;
  };
  // Every width needs pad bytes at the end of its rows, so a wrong row length would show: 150
  // bytes become 152, for instance, and 10 pixels of 24 bits become 32 bytes.
  for (const Case& c : {Case{"8 bits", 8, 150, 7, false}, Case{"4 bits", 4, 33, 10, false},
                        Case{"1 bit", 1, 13, 3, false}, Case{"24 bits", 24, 10, 10, false},
                        Case{"8 bits, rows from the top", 8, 9, 5, true}}) {
    SCOPED_TRACE(c.what);
    DibInfoHeader* dib = dib_create(c.bits, c.width, c.height);
    if (c.bits == 1) {
      dib->colours_used = 2;
      dib_colour_table(dib)[0] = {200, 10, 20, 0};
      dib_colour_table(dib)[1] = {5, 250, 120, 0};
    }
    if (c.bits == 8) {
      for (int i = 0; i < 256; ++i)
        dib_colour_table(dib)[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7), 0};
    }
    // The sign has to change before the pixels are set, because set_pixel chooses the stored row
    // by it.
    if (c.top_down)
      dib->height = -dib->height;
    const uint32_t values = c.bits == 24 ? 0x1000000u : 1u << c.bits;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        set_pixel(dib, x, y, static_cast<uint32_t>(x * 40503u + y * 2654435761u) % values);
    const std::string name = std::to_string(c.bits) + (c.top_down ? "td" : "") + ".bmp";
    ASSERT_EQ(dib_write_file(dib, (folder / name).c_str()), 1);

    const std::string size = folder / (name + ".txt");
    // std::system returns only a status, so the size goes through a file.
    ASSERT_TRUE(run("identify -format '%w %h' " + (folder / name) + " > " + size));
    std::ifstream in(size);
    int w = 0, h = 0;
    in >> w >> h;
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    const Picture seen = imagemagick_pixels(folder, name);
    EXPECT_EQ(seen.rgb, dib_rgb_pixels(dib));
    dib_free(dib);
  }
}

TEST_F(DibInteropTest, FilesImageMagickWritesAreRead)
{
  // A picture of 40 colours; fewer through the same formula where a format needs it.
  const auto picture = [](int colours) {
    Picture p{23, 7, {}};
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const auto i = static_cast<uint32_t>((x * 3 + y * 5) % colours);
        // Red rises by 6 with each i, so different values of i never give the same colour. With 40
        // colours i ends at 39, where red is 234 and green 60, both still within a byte.
        p.rgb.push_back((i * 6) << 16 | (255 - i * 5) << 8 | ((i * 37) % 256));
      }
    return p;
  };
  struct Case {
    const char* what;
    int colours;
    const char* options;
    uint16_t bits;
    uint32_t compression;
  };
  // Each option string ends in the prefix that picks the header format. The output path is
  // appended without a space, as the prefix and the path form one argument.
  const Case cases[] = {
      {"8 bits", 40, "-type Palette -compress None BMP3:", 8, BI_RGB},
      {"RLE8", 40, "-type Palette -compress RLE BMP3:", 8, BI_RLE8},
      {"4 bits", 12, "-type Palette BMP3:", 4, BI_RGB},
      {"1 bit", 2, "-type Palette BMP3:", 1, BI_RGB},
      {"24 bits", 40, "-type TrueColor BMP3:", 24, BI_RGB},
      {"core header", 40, "-type Palette BMP2:", 8, BI_RGB},
      {"longest header", 40, "-type Palette -compress None BMP:", 8, BI_RGB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Picture source = picture(c.colours);
    write_ppm(folder / "source.ppm", source);
    ASSERT_TRUE(run("convert " + (folder / "source.ppm") + " " + c.options + (folder / "im.bmp")));
    DibInfoHeader* dib = dib_read_file((folder / "im.bmp").c_str());
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->bit_count, c.bits);
    EXPECT_EQ(dib->compression, c.compression);
    EXPECT_EQ(dib_rgb_pixels(dib), source.rgb);
    dib_free(dib);

    if (c.bits == 24) {
      // The same file with its rows from the top: negative height, rows in reverse.
      std::ifstream in(folder / "im.bmp", std::ios::binary);
      std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      uint32_t offset = 0;
      int32_t height = 0;
      // The file header has the start of the pixels at byte 10; the height is at byte 22, which is
      // 8 bytes into the info header behind the 14-byte file header.
      std::memcpy(&offset, file.data() + 10, 4);
      std::memcpy(&height, file.data() + 22, 4);
      const size_t row = static_cast<size_t>(dib_row_bytes(source.width, 24));
      std::string flipped = file.substr(0, offset);
      // The file stores the bottom row first, so copying from the last stored row backwards puts
      // the top row first. Whole padded rows are moved, 72 bytes for 23 pixels.
      for (int y = height - 1; y >= 0; --y)
        flipped += file.substr(offset + row * static_cast<size_t>(y), row);
      const int32_t negative = -height;
      std::memcpy(flipped.data() + 22, &negative, 4);
      folder.write("top.bmp", flipped);
      // Checking the rebuilt file with ImageMagick first shows that the file itself is right
      // before dib_read_file is judged by it.
      EXPECT_EQ(imagemagick_pixels(folder, "top.bmp").rgb, source.rgb) << "ImageMagick reads it as the same picture";
      DibInfoHeader* top = dib_read_file((folder / "top.bmp").c_str());
      ASSERT_NE(top, nullptr);
      EXPECT_EQ(top->height, -source.height);
      EXPECT_EQ(dib_rgb_pixels(top), source.rgb);
      dib_free(top);
    }
  }
}

TEST_F(DibInteropTest, RunLengthCodesWithEveryEscapeDecodeAsImageMagickDoes)
{
  struct Case {
    const char* what;
    uint16_t bits;
    std::vector<uint8_t> codes;
  };
  // Rows of 6 pixels, 3 rows: runs, absolute runs with and without a pad byte, end of
  // line, a delta over a row and a half, end of bitmap, and pixels beyond the row's end.
  const Case cases[] = {
      {"RLE4", 4, {3, 0x12, 0, 3, 0x34, 0x50, 0, 0, 0, 2, 2, 1, 0, 5, 0x12, 0x34, 0x50, 0, 1, 0x60, 0, 0, 0, 1}},
      {"RLE8", 8, {3, 1, 0, 3, 4, 5, 6, 0, 0, 0, 0, 2, 2, 1, 0, 4, 1, 2, 3, 4, 5, 7, 0, 0, 0, 1}},
  };
  // In the RLE8 case the first row is 1 1 1 4 5 6. The delta then moves 2 right and 1 up from the
  // start of the second row, so the four pixels 1 2 3 4 fill columns 2 to 5 of the third, and the
  // run of five 7s lies wholly beyond the row's end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = "BM";
    // Appends the low byte first, the order bitmap files use, whatever the byte order of the
    // machine.
    const auto put = [&file](uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i)
        file += static_cast<char>(v >> (8 * i));
    };
    const uint32_t table = 16 * 4;
    // File header, info header and 16 table entries make 14 + 40 + 64 = 118 bytes before the
    // codes.
    const uint32_t offset = 14 + 40 + table;
    put(offset + static_cast<uint32_t>(c.codes.size()), 4);
    put(0, 4);
    put(offset, 4);
    for (uint32_t v : {40u, 6u, 3u})
      put(v, 4);
    put(1, 2);
    put(c.bits, 2);
    for (uint32_t v : {c.bits == 8 ? BI_RLE8 : BI_RLE4, static_cast<uint32_t>(c.codes.size()), 0u, 0u, 16u, 0u})
      put(v, 4);
    for (uint32_t colour : {0x000000u, 0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u, 0x00FFFFu, 0xFF00FFu, 0x808080u})
      put(colour, 4);
    // Entry 8 repeats the grey of entry 7, which does no harm as the codes use no index above 7.
    for (int i = 8; i < 16; ++i)
      put(0x101010u * static_cast<uint32_t>(i), 4);
    file.append(c.codes.begin(), c.codes.end());
    folder.write("rle.bmp", file);

    const Picture seen = imagemagick_pixels(folder, "rle.bmp");
    // Stops the test if ImageMagick could not read the file; 6 by 3 pixels make 18.
    ASSERT_EQ(seen.rgb.size(), 18u);
    DibInfoHeader* dib = dib_read_file((folder / "rle.bmp").c_str());
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib_rgb_pixels(dib), seen.rgb);
    dib_free(dib);
  }
}

} // namespace
