#include "render/ilbm.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/files.h"
#include "render/palette.h"
#include "rules/memory.h"

// The file streams through read_buffer: the bytes from read_pos to fill_limit are
// the unread ones, and a refill moves them to the front and fills the rest from the
// file. fill_limit is what the reads really delivered, so bytes of an earlier read
// are never taken again, and every take first makes sure its bytes are there: a
// file that ends early fails instead of decoding stale bytes. Chunk lengths are
// held against the bytes the file has left.

namespace {

constexpr uint32_t FORM_HEADER_BYTES = 12; // "FORM", form length, form type
constexpr uint32_t CHUNK_HEADER_BYTES = 8; // tag, big-endian length
constexpr uint32_t BMHD_FIELD_BYTES = 11;  // width, height, x, y, planes, masking, compression
constexpr uint32_t CRNG_FIELD_BYTES = 8;   // pad, rate, flags, low, high
constexpr uint16_t CRNG_REVERSE = 2;
constexpr int MAX_COLOURS = 256;

uint8_t* read_buffer;
uint8_t* colour_map;
uint32_t read_pos;
uint32_t fill_limit;
int64_t buffer_offset; // file offset of read_buffer[0]
win::HFILE file = win::HFILE_ERROR;
int64_t file_size;
uint16_t image_width; // of the last BMHD read
uint16_t image_height;
bool bmhd_read; // the open file's BMHD has been read

struct Chunk {
  std::string_view tag;
  uint32_t length;
};

// The buffer a picture is decoded into, and whether it is mirrored there.
struct Plan {
  int width;
  int height;
  bool mirrored;
};

uint32_t unread() { return fill_limit - read_pos; }

void ilbm_refill()
{
  const uint32_t left = unread();
  std::memmove(read_buffer, read_buffer + read_pos, left);
  buffer_offset += read_pos;
  read_pos = 0;
  fill_limit = left + win::_lread(file, read_buffer + left, ILBM_BUFFER_SIZE - left);
}

// Makes n unread bytes available (n at most the buffer size); false at the end of the file.
bool ensure(uint32_t n)
{
  if (unread() < n)
    ilbm_refill();
  return unread() >= n;
}

int64_t bytes_left_in_file() { return file_size - (buffer_offset + read_pos); }

uint64_t ilbm_round_even(uint32_t n) { return (static_cast<uint64_t>(n) + 1) & ~uint64_t{1}; }

// Big-endian values at the read position; the caller has ensured the bytes.
uint16_t ilbm_read_word()
{
  const uint8_t* p = read_buffer + read_pos;
  read_pos += 2;
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

uint32_t ilbm_read_long()
{
  const uint32_t high = ilbm_read_word();
  return high << 16 | ilbm_read_word();
}

std::string_view ilbm_skip_tag()
{
  const std::string_view tag(reinterpret_cast<const char*>(read_buffer + read_pos), 4);
  read_pos += 4;
  return tag;
}

bool ilbm_skip_chunk(uint64_t n)
{
  while (n > unread()) {
    n -= unread();
    read_pos = fill_limit;
    ilbm_refill();
    if (unread() == 0)
      return false;
  }
  read_pos += static_cast<uint32_t>(n);
  return true;
}

void close_file()
{
  if (file != win::HFILE_ERROR)
    win::_lclose(file);
  file = win::HFILE_ERROR;
}

// Opens the file, fills the buffer and steps over the FORM header; false when the
// file cannot be opened or is not a FORM.
bool open_file(const char* path)
{
  file = win::_lopen(path, win::OF_READ);
  if (file == win::HFILE_ERROR)
    return false;
  file_size = win::_llseek(file, 0, win::FILE_END);
  if (file_size < 0 || win::_llseek(file, 0, win::FILE_BEGIN) != 0)
    return false;
  buffer_offset = 0;
  read_pos = fill_limit = 0;
  bmhd_read = false;
  if (!ensure(FORM_HEADER_BYTES) || std::memcmp(read_buffer, "FORM", 4) != 0)
    return false;
  read_pos = FORM_HEADER_BYTES;
  return true;
}

// The next chunk's tag and length. A length that reaches past the end of the file
// marks a corrupted file, except for BODY, whose length is not used.
bool next_chunk(Chunk& chunk)
{
  if (!ensure(CHUNK_HEADER_BYTES))
    return false;
  chunk.tag = ilbm_skip_tag();
  chunk.length = ilbm_read_long();
  return chunk.tag == "BODY" || chunk.length <= bytes_left_in_file();
}

bool ilbm_read_bmhd(uint32_t length)
{
  if (length < BMHD_FIELD_BYTES || !ensure(BMHD_FIELD_BYTES))
    return false;
  image_width = ilbm_read_word();
  image_height = ilbm_read_word();
  read_pos += 4; // x and y origin
  read_pos += 3; // planes, masking and compression: the body is always ByteRun1 bytes
  bmhd_read = true;
  return ilbm_skip_chunk(ilbm_round_even(length) - BMHD_FIELD_BYTES);
}

bool ilbm_read_cmap(uint32_t length)
{
  const uint64_t size = ilbm_round_even(length);
  const auto taken = static_cast<uint32_t>(std::min<uint64_t>(size / 3, MAX_COLOURS) * 3);
  if (!ensure(taken))
    return false;
  for (uint32_t i = 0; i < taken; ++i)
    colour_map[i] = static_cast<uint8_t>(read_buffer[read_pos + i] >> 2);
  read_pos += taken;
  return ilbm_skip_chunk(size - taken);
}

// k: the CRNG chunks met before this one in the file.
bool ilbm_read_crng(uint32_t length, int k, PaletteRangeTable& table)
{
  if (k == 0)
    table.count = 0;
  const uint64_t size = ilbm_round_even(length);
  if (table.count >= MAX_PALETTE_RANGES || length < CRNG_FIELD_BYTES)
    return ilbm_skip_chunk(size);
  if (!ensure(CRNG_FIELD_BYTES))
    return false;
  read_pos += 2; // pad
  PaletteRange range{};
  range.rate = ilbm_read_word();
  const uint16_t flags = ilbm_read_word();
  range.low = read_buffer[read_pos++];
  range.high = read_buffer[read_pos++];
  if (flags & CRNG_REVERSE)
    std::swap(range.low, range.high);
  if (range.low != range.high) // a range of one entry has nothing to cycle
    table.ranges[table.count++] = range;
  return ilbm_skip_chunk(size - CRNG_FIELD_BYTES);
}

// Runs are short (a few to 129 bytes), so they are stored eight bytes at a time
// instead of through the string instructions a compiler picks for memset and memcpy.
void copy_run(uint8_t* out, const uint8_t* in, int n)
{
  int i = 0;
  for (; i + 8 <= n; i += 8)
    std::memcpy(out + i, in + i, 8);
  for (; i < n; ++i)
    out[i] = in[i];
}

void fill_run(uint8_t* out, uint8_t value, int n)
{
  const uint64_t eight = value * 0x0101010101010101ull;
  int i = 0;
  for (; i + 8 <= n; i += 8)
    std::memcpy(out + i, &eight, 8);
  for (; i < n; ++i)
    out[i] = value;
}

// Unpacks one ByteRun1 row of width pixels into out. A run that passes the end of
// the row is cut there, so nothing is written outside the row.
bool unpack_row(uint8_t* out, int width)
{
  int produced = 0;
  while (produced < width) {
    if (!ensure(1))
      return false;
    const uint8_t control = read_buffer[read_pos++];
    const int room = width - produced;
    if (control < 128) {
      const uint32_t n = control + 1u;
      if (!ensure(n))
        return false;
      copy_run(out + produced, read_buffer + read_pos, std::min(static_cast<int>(n), room));
      read_pos += n;
      produced += static_cast<int>(n);
    } else {
      const int n = 257 - control; // 128 repeats its byte 129 times
      if (!ensure(1))
        return false;
      fill_run(out + produced, read_buffer[read_pos++], std::min(n, room));
      produced += n;
    }
  }
  return true;
}

// Picture row r (top-down) of the buffer.
uint8_t* buffer_row(const BufferHeader& buffer, int r)
{
  return buffer.bits + static_cast<int64_t>(buffer.pitch) * (buffer.height - 1 - r);
}

// The picture upright in the buffer's top-left corner.
bool ilbm_decode_body(const BufferHeader& buffer)
{
  for (int r = 0; r < image_height; ++r) {
    if (!unpack_row(buffer_row(buffer, r), image_width))
      return false;
  }
  return true;
}

// Each pixel of a W x H picture at (r, c), (r, 2W - 1 - c), (2H - 1 - r, c) and
// (2H - 1 - r, 2W - 1 - c) of a buffer 2H rows high.
bool ilbm_decode_body_mirrored(const BufferHeader& buffer)
{
  const int w = image_width, h = image_height;
  for (int r = 0; r < h; ++r) {
    uint8_t* row = buffer_row(buffer, r);
    if (!unpack_row(row, w))
      return false;
    std::reverse_copy(row, row + w, row + w);
    std::memcpy(buffer_row(buffer, 2 * h - 1 - r), row, static_cast<size_t>(2 * w));
  }
  return true;
}

bool decode(const BufferHeader& buffer, bool mirrored)
{
  return mirrored ? ilbm_decode_body_mirrored(buffer) : ilbm_decode_body(buffer);
}

int rounded_width() { return (image_width + 3) & ~3; }

// The least a body can pack the picture into: every row takes a run pair, two bytes,
// for each 129 pixels or part of them. A size the rest of the file cannot fill is
// damage, and must not cost a buffer of up to 4 GB before the first row fails.
bool data_can_fill_picture()
{
  constexpr int64_t RUN_PIXELS = 129;
  const int64_t pairs_per_row = (image_width + RUN_PIXELS - 1) / RUN_PIXELS;
  return 2 * pairs_per_row * image_height <= bytes_left_in_file();
}

// The buffer for ilbm_load: the picture's rounded size when no width is requested,
// else the requested size, which the picture must not exceed.
bool plan_new_buffer(int width, int height, Plan& plan)
{
  const int s = rounded_width(), h = image_height;
  if (width == 0) {
    plan = {s, h, false};
    return data_can_fill_picture();
  }
  if (s > width || h > height)
    return false;
  plan = {width, height, s * 2 == width && h * 2 == height};
  return true;
}

// The decode into an existing buffer: of the picture's rounded size, or twice it.
bool plan_existing_buffer(const BufferHeader& buffer, Plan& plan)
{
  const int s = rounded_width(), h = image_height;
  plan = {buffer.width, buffer.height, false};
  if (s == buffer.width && h == buffer.height)
    return true;
  plan.mirrored = s * 2 == buffer.width && h * 2 == buffer.height;
  return plan.mirrored;
}

bool buffers_ready() { return read_buffer != nullptr && colour_map != nullptr; }

// The chunk loop of ilbm_load, up to and including the body.
IlbmResult load_chunks(BufferHeader* header, int width, int height)
{
  Plan plan{};
  int ranges_met = 0;
  for (;;) {
    Chunk chunk;
    if (!next_chunk(chunk))
      return ILBM_UNREADABLE;
    if (chunk.tag == "BMHD") {
      if (!ilbm_read_bmhd(chunk.length) || !plan_new_buffer(width, height, plan))
        return ILBM_UNREADABLE;
    } else if (chunk.tag == "CMAP") {
      if (!ilbm_read_cmap(chunk.length))
        return ILBM_UNREADABLE;
      palette_set_from_cmap(colour_map);
    } else if (chunk.tag == "CRNG") {
      if (!ilbm_read_crng(chunk.length, ranges_met++, palette_ranges))
        return ILBM_UNREADABLE;
    } else if (chunk.tag == "BODY") {
      if (!bmhd_read)
        return ILBM_UNREADABLE;
      if (gdrv_create_buffer(header, plan.width, plan.height) != GDRV_OK)
        return ILBM_NO_MEMORY;
      if (decode(*header, plan.mirrored))
        return ILBM_OK;
      gdrv_free_buffer(header);
      return ILBM_UNREADABLE;
    } else if (!ilbm_skip_chunk(ilbm_round_even(chunk.length))) {
      return ILBM_UNREADABLE;
    }
  }
}

// The chunk loop of ilbm_load_body: only the size and the picture.
IlbmResult load_body_chunks(BufferHeader* header)
{
  Plan plan{};
  for (;;) {
    Chunk chunk;
    if (!next_chunk(chunk))
      return ILBM_UNREADABLE;
    if (chunk.tag == "BMHD") {
      if (!ilbm_read_bmhd(chunk.length) || !plan_existing_buffer(*header, plan))
        return ILBM_UNREADABLE;
    } else if (chunk.tag == "BODY") {
      return bmhd_read && decode(*header, plan.mirrored) ? ILBM_OK : ILBM_UNREADABLE;
    } else if (!ilbm_skip_chunk(ilbm_round_even(chunk.length))) {
      return ILBM_UNREADABLE;
    }
  }
}

// The chunk loop of ilbm_load_palette: colour maps and ranges up to the body.
void palette_chunks(BufferHeader* header)
{
  int ranges_met = 0;
  Chunk chunk;
  while (next_chunk(chunk) && chunk.tag != "BODY") {
    if (chunk.tag == "BMHD") {
      if (!ilbm_read_bmhd(chunk.length))
        return;
    } else if (chunk.tag == "CMAP") {
      if (!ilbm_read_cmap(chunk.length))
        return;
      palette_set_from_cmap(colour_map);
      gdrv_apply_palette(header);
    } else if (chunk.tag == "CRNG") {
      if (!ilbm_read_crng(chunk.length, ranges_met++, palette_ranges))
        return;
    } else if (!ilbm_skip_chunk(ilbm_round_even(chunk.length))) {
      return;
    }
  }
}

} // namespace

IlbmResult ilbm_alloc_buffers()
{
  if (read_buffer == nullptr)
    read_buffer = static_cast<uint8_t*>(memory_alloc(ILBM_BUFFER_SIZE));
  if (colour_map == nullptr) {
    colour_map = static_cast<uint8_t*>(memory_alloc(ILBM_COLOUR_MAP_BYTES));
    if (colour_map != nullptr)
      std::memset(colour_map, 0, ILBM_COLOUR_MAP_BYTES);
  }
  return buffers_ready() ? ILBM_OK : ILBM_NO_MEMORY;
}

void ilbm_free_buffers()
{
  memory_free(read_buffer);
  memory_free(colour_map);
  read_buffer = nullptr;
  colour_map = nullptr;
}

IlbmResult ilbm_load(BufferHeader* header, const char* path, int width, int height)
{
  if (header == nullptr)
    return ILBM_OK;
  if (!buffers_ready())
    return ILBM_NO_MEMORY;
  const IlbmResult result = open_file(path) ? load_chunks(header, width, height) : ILBM_UNREADABLE;
  close_file();
  return result;
}

IlbmResult ilbm_load_body(BufferHeader* header, const char* path)
{
  if (header == nullptr || header->bits == nullptr || !buffers_ready())
    return ILBM_UNREADABLE;
  const IlbmResult result = open_file(path) ? load_body_chunks(header) : ILBM_UNREADABLE;
  close_file();
  return result;
}

void ilbm_load_palette(BufferHeader* header, const char* path)
{
  if (!buffers_ready())
    return;
  if (open_file(path))
    palette_chunks(header);
  close_file();
}
