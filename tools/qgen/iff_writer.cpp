/*
 * Builds a picture file in memory as nested chunks. Beginning a chunk reserves its length field
 * and returns that field's position, which the matching end call needs to fill in the length. The
 * FORM is opened first and closed last, so its length takes in the chunks between. Pixel rows go
 * through a packer that chooses at each position between a repeated byte and a literal stretch.
 */
#include "tools/qgen/iff_writer.h"

namespace qgen {

namespace {

// With this limit runs give control bytes 129 to 255 and literals 0 to 127.
constexpr size_t MAX_RUN = 128;

// Equal bytes from row[at], at most MAX_RUN.
size_t run_length(std::span<const uint8_t> row, size_t at)
{
  size_t n = 1;
  while (at + n < row.size() && n < MAX_RUN && row[at + n] == row[at])
    ++n;
  return n;
}

// Bytes from row[at] worth copying as they are: up to MAX_RUN, ending before a
// run of three equal bytes, which packs better as a replicate run.
size_t literal_length(std::span<const uint8_t> row, size_t at)
{
  size_t end = at + 1;
  while (end < row.size() && end - at < MAX_RUN) {
    // A pair inside a literal is left in it: 1 5 5 2 packs as 3 1 5 5 2, five bytes, where
    // splitting would take six. The bound keeps the look-ahead inside the row.
    if (end + 2 < row.size() && row[end] == row[end + 1] && row[end] == row[end + 2])
      break;
    ++end;
  }
  return end - at;
}

} // namespace

void iff_pack_row(std::span<const uint8_t> row, LeWriter& out)
{
  size_t at = 0;
  while (at < row.size()) {
    const size_t run = run_length(row, at);
    if (run >= 2) {
      // The row 7 7 7 9 gives 254 7 for the run, then 0 9 for the single byte.
      out.u8(static_cast<uint32_t>(257 - run));
      out.u8(row[at]);
      at += run;
      continue;
    }
    const size_t n = literal_length(row, at);
    out.u8(static_cast<uint32_t>(n - 1));
    out.raw(row.data() + at, n);
    at += n;
  }
}

size_t iff_begin_chunk(LeWriter& out, std::string_view tag)
{
  out.tag(tag);
  const size_t begun = out.size();
  out.u32be(0);
  return begun;
}

void iff_end_chunk(LeWriter& out, size_t begun)
{
  // The 4 bytes of the length field itself do not count.
  const size_t length = out.size() - begun - 4;
  out.patch_u32be(begun, static_cast<uint32_t>(length));
  // Added after the length is patched, so the pad counts only in the enclosing FORM's length.
  if (length % 2 != 0)
    out.u8(0);
}

void iff_write_bmhd(LeWriter& out, int width, int height)
{
  const size_t chunk = iff_begin_chunk(out, "BMHD");
  out.u16be(static_cast<uint32_t>(width));
  out.u16be(static_cast<uint32_t>(height));
  out.u16be(0); // x origin
  out.u16be(0); // y origin
  out.u8(8);    // planes
  out.u8(0);    // no masking
  out.u8(1);    // ByteRun1
  out.u8(0);    // pad
  out.u16be(0); // transparent colour
  out.u8(1);    // pixel aspect x
  out.u8(1);    // pixel aspect y
  out.u16be(static_cast<uint32_t>(width));
  out.u16be(static_cast<uint32_t>(height));
  iff_end_chunk(out, chunk);
}

void iff_write_cmap(LeWriter& out, std::span<const uint8_t> colour_map)
{
  const size_t chunk = iff_begin_chunk(out, "CMAP");
  out.raw(colour_map.data(), colour_map.size());
  iff_end_chunk(out, chunk);
}

void iff_write_crng(LeWriter& out, const IffColourRange& range)
{
  const size_t chunk = iff_begin_chunk(out, "CRNG");
  out.u16be(0); // pad
  out.u16be(range.rate);
  out.u16be(range.flags);
  out.u8(range.low);
  out.u8(range.high);
  iff_end_chunk(out, chunk);
}

void iff_write_body(LeWriter& out, const IffPicture& picture)
{
  const size_t chunk = iff_begin_chunk(out, "BODY");
  const auto width = static_cast<size_t>(picture.width);
  const std::span<const uint8_t> pixels(picture.pixels);
  // The picture must hold at least width x height pixels, since subspan does not check its range.
  for (size_t r = 0; r < static_cast<size_t>(picture.height); ++r)
    iff_pack_row(pixels.subspan(r * width, width), out);
  iff_end_chunk(out, chunk);
}

size_t iff_begin_form(LeWriter& out)
{
  const size_t form = iff_begin_chunk(out, "FORM");
  out.tag("PBM ");
  return form;
}

void iff_end_form(LeWriter& out, size_t begun) { iff_end_chunk(out, begun); }

std::vector<uint8_t> iff_write_picture(const IffPicture& picture)
{
  LeWriter out;
  const size_t form = iff_begin_form(out);
  iff_write_bmhd(out, picture.width, picture.height);
  if (!picture.colour_map.empty())
    iff_write_cmap(out, picture.colour_map);
  for (const IffColourRange& range : picture.ranges)
    iff_write_crng(out, range);
  iff_write_body(out, picture);
  iff_end_form(out, form);
  return out.bytes();
}

} // namespace qgen
