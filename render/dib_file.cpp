// Windows bitmap files: reading a header and colour table, reading a whole file (or the
// program's bitmap resource of that name), and writing a file.
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/resource_data.h"
#include "render/dib.h"

namespace {

constexpr uint16_t FILE_MAGIC = 0x4D42; // "BM"
constexpr uint32_t FILE_HEADER_BYTES = 14;
constexpr uint32_t CORE_HEADER_BYTES = 12;
constexpr uint32_t INFO_HEADER_BYTES = 40;
// The longest information header Windows defines.
constexpr uint32_t LONGEST_HEADER_BYTES = 124;
constexpr uint32_t MASK_BYTES = 12;
constexpr uint32_t MAX_COLOURS = 256;
// Rows held to this limit still leave room in 32 unsigned bits for the header and the largest
// table.
constexpr int64_t MAX_IMAGE_BYTES = std::numeric_limits<int32_t>::max();

// Copies the bytes because p need not be aligned for T; they are taken in the machine's own order,
// which is little-endian on Windows.
template <typename T> T read_le(const uint8_t* p)
{
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Run-length formats need a positive height because compressed rows run bottom-up. A core header
// arrives with compression 0, so it is judged as BI_RGB.
bool bit_count_fits(const DibInfoHeader& h)
{
  switch (h.compression) {
  case BI_RGB:
    return h.bit_count == 1 || h.bit_count == 4 || h.bit_count == 8 || h.bit_count == 16 || h.bit_count == 24 ||
           h.bit_count == 32;
  case BI_RLE8:
    return h.bit_count == 8 && h.height > 0;
  case BI_RLE4:
    return h.bit_count == 4 && h.height > 0;
  case BI_BITFIELDS:
    return h.bit_count == 16 || h.bit_count == 32;
  default:
    return false;
  }
}

// Checks a 40-byte header and fills in colours used and the image size; false when it
// cannot describe a bitmap this module can hold. Uncompressed rows are always whole.
bool settle_header(DibInfoHeader& h)
{
  // The lowest 32-bit height is refused because it cannot be negated in 32 bits, which users of
  // the height's absolute value need.
  if (h.width <= 0 || h.height == 0 || h.height == std::numeric_limits<int32_t>::min() || h.planes != 1 ||
      !bit_count_fits(h) || h.colours_used > MAX_COLOURS)
    return false;
  const int64_t rows = dib_row_bytes(h.width, h.bit_count) * std::abs(int64_t{h.height});
  if (rows > MAX_IMAGE_BYTES || h.image_size > MAX_IMAGE_BYTES)
    return false;
  const bool compressed = h.compression == BI_RLE8 || h.compression == BI_RLE4;
  // A width of 10 at 8 bits and 3 rows needs 36 bytes: a stated 30 is raised to 36, a stated 40 is
  // kept. A compressed size cannot be worked out from the dimensions, so a 0 there is left for
  // dib_read_header.
  if (!compressed && h.image_size < rows)
    h.image_size = static_cast<uint32_t>(rows);
  if (h.compression == BI_BITFIELDS)
    h.colours_used = 0; // the masks take the table's place
  else
    h.colours_used = dib_colour_count(h);
  // The block in memory has a 40-byte header whatever the source had, so a caller that needs the
  // source's header length must keep it before this call.
  h.size = INFO_HEADER_BYTES;
  return true;
}

// The 16-bit sizes are read unsigned, so the height comes out positive or 0. Fields that a core
// header lacks stay 0, and settle_header then works out the colours used and the image size.
DibInfoHeader from_core_header(const uint8_t* core)
{
  DibInfoHeader h{};
  h.size = CORE_HEADER_BYTES;
  h.width = read_le<uint16_t>(core + 4);
  h.height = read_le<uint16_t>(core + 6);
  h.planes = read_le<uint16_t>(core + 8);
  h.bit_count = read_le<uint16_t>(core + 10);
  return h;
}

int32_t position(win::HFILE file) { return win::_llseek(file, 0, win::FILE_CURRENT); }

// The file's length, the position left where it was.
int32_t file_length(win::HFILE file)
{
  const int32_t here = position(file);
  const int32_t end = win::_llseek(file, 0, win::FILE_END);
  win::_llseek(file, here, win::FILE_BEGIN);
  return end;
}

// Reads the colour table (or the masks) into the block behind the header.
bool read_table(win::HFILE file, DibInfoHeader* dib, bool core, const uint8_t* masks)
{
  auto* table = reinterpret_cast<uint8_t*>(dib_colour_table(dib));
  if (dib->compression == BI_BITFIELDS) {
    // The masks were already read together with the header, so the file is not touched here.
    std::memcpy(table, masks, MASK_BYTES);
    return true;
  }
  if (!core)
    return win::_lread(file, table, 4 * dib->colours_used) == 4 * dib->colours_used;
  // Three-byte entries are spread to four bytes as they are read, with the reserved byte set to 0.
  for (uint32_t i = 0; i < dib->colours_used; ++i) {
    if (win::_lread(file, table + 4 * i, 3) != 3)
      return false;
    table[4 * i + 3] = 0;
  }
  return true;
}

// A bitmap resource's packed DIB when it is consistent and holds its rows.
std::optional<DibInfoHeader> resource_header(const uint8_t* data, uint32_t size)
{
  if (size < INFO_HEADER_BYTES)
    return std::nullopt;
  DibInfoHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.size != INFO_HEADER_BYTES)
    return std::nullopt;
  // Kept because settle_header clears the field for BI_BITFIELDS. A nonzero count there would mean
  // a table besides the masks, which dib_bits would not skip.
  const uint32_t stated_colours = h.colours_used;
  if (!settle_header(h) || (h.compression == BI_BITFIELDS && stated_colours != 0))
    return std::nullopt;
  // Added in 64 bits so that large sizes cannot wrap round and pass the test.
  if (uint64_t{INFO_HEADER_BYTES} + dib_table_bytes(h) + h.image_size > size)
    return std::nullopt;
  return h;
}

DibInfoHeader* read_resource(const char* name)
{
  const win::HRSRC found = win::FindResource(nullptr, name, win::RT_BITMAP);
  // When no resource has the name, the null handle passes through both calls and data comes out
  // null.
  const auto* data = static_cast<const uint8_t*>(win::LockResource(win::LoadResource(nullptr, found)));
  if (data == nullptr)
    return nullptr;
  const std::optional<DibInfoHeader> h = resource_header(data, win::SizeofResource(nullptr, found));
  if (!h)
    return nullptr;
  // Offsets 32 and 20 are colours used and image size. If settle_header changed neither, the
  // resource is handed out in place: it is no global block, so dib_resize gives null for it and
  // dib_free does nothing.
  if (read_le<uint32_t>(data + 32) == h->colours_used && read_le<uint32_t>(data + 20) == h->image_size)
    return const_cast<DibInfoHeader*>(reinterpret_cast<const DibInfoHeader*>(data));
  // The resource leaves fields to fill in: the rows begin where its own table ends.
  const uint32_t table = dib_table_bytes(*h);
  DibInfoHeader* dib = dib_alloc(INFO_HEADER_BYTES + table + h->image_size);
  if (dib == nullptr)
    return nullptr;
  // Copies the stated header too, which the settled one then replaces; the copied length was
  // checked against the resource's size in resource_header.
  std::memcpy(dib, data, INFO_HEADER_BYTES + table + h->image_size);
  *dib = *h;
  return dib;
}

} // namespace

DibInfoHeader* dib_read_header(win::HFILE file)
{
  // The bitmap may begin in the middle of a file, so the offset in its file header is counted from
  // here.
  const int32_t start = position(file);
  const int32_t length = file_length(file);
  if (start < 0 || length < 0)
    return nullptr;
  uint8_t file_header[FILE_HEADER_BYTES];
  if (win::_lread(file, file_header, FILE_HEADER_BYTES) != FILE_HEADER_BYTES)
    return nullptr;
  uint32_t bits_offset = 0;
  // Without the magic number the 14 bytes were already part of the information header, so the
  // position goes back to read them again.
  if (read_le<uint16_t>(file_header) == FILE_MAGIC)
    bits_offset = read_le<uint32_t>(file_header + 10);
  else
    win::_llseek(file, start, win::FILE_BEGIN);

  const int32_t header_at = position(file);
  uint8_t raw[INFO_HEADER_BYTES + MASK_BYTES] = {};
  // A short read is accepted at this point, since a small core-header bitmap can end before 52
  // bytes. The tests below require as many bytes as the header found needs.
  const uint32_t got = win::_lread(file, raw, sizeof raw);
  const uint32_t header_bytes = got >= 4 ? read_le<uint32_t>(raw) : 0;
  const bool core = header_bytes == CORE_HEADER_BYTES;
  DibInfoHeader h;
  if (core) {
    if (got < CORE_HEADER_BYTES)
      return nullptr;
    h = from_core_header(raw);
  }
  else {
    if (got < INFO_HEADER_BYTES || header_bytes < INFO_HEADER_BYTES || header_bytes > LONGEST_HEADER_BYTES)
      return nullptr;
    std::memcpy(&h, raw, sizeof h);
  }
  // The masks are at offset 40 in both cases: behind a 40-byte header, or inside a longer one.
  const bool masks_after = h.compression == BI_BITFIELDS && !core;
  if (masks_after && got < INFO_HEADER_BYTES + MASK_BYTES)
    return nullptr;
  if (core && h.bit_count > 8 && h.bit_count != 24)
    return nullptr;
  if (!settle_header(h))
    return nullptr;

  // The table follows the whole header, or the masks behind a 40-byte one.
  const uint32_t table_at = masks_after ? std::max(header_bytes, INFO_HEADER_BYTES + MASK_BYTES) : header_bytes;
  // A 40-byte header with masks gives 52, a 108-byte header gives 108. If the file states no
  // offset for the bits, a bitmap with masks has its rows start here.
  win::_llseek(file, header_at + static_cast<int32_t>(table_at), win::FILE_BEGIN);
  // Holds the header and table alone; dib_read_file enlarges the block for the rows.
  DibInfoHeader* dib = dib_alloc(INFO_HEADER_BYTES + dib_table_bytes(h));
  if (dib == nullptr)
    return nullptr;
  *dib = h;
  if (!read_table(file, dib, core, raw + INFO_HEADER_BYTES)) {
    dib_free(dib);
    return nullptr;
  }
  // The offset is capped so that adding start cannot overflow a signed position. A position beyond
  // the end makes left negative below, and the bitmap is refused.
  if (bits_offset != 0)
    win::_llseek(file, start + static_cast<int32_t>(std::min<uint32_t>(bits_offset, INT32_MAX - start)), win::FILE_BEGIN);

  const int64_t left = int64_t{length} - position(file);
  const bool compressed = h.compression == BI_RLE8 || h.compression == BI_RLE4;
  // Run-length data of unstated size takes the rest of the file: with a length of 1000 and bits at
  // 118, that is 882 bytes.
  if (compressed && dib->image_size == 0)
    dib->image_size = static_cast<uint32_t>(std::max<int64_t>(left, 0));
  if (left < 0 || dib->image_size > left || (compressed && dib->image_size == 0)) {
    dib_free(dib);
    return nullptr;
  }
  return dib;
}

DibInfoHeader* dib_read_file(const char* name)
{
  const win::HFILE file = win::_lopen(name, win::OF_READ);
  if (file == win::HFILE_ERROR)
    return read_resource(name);
  DibInfoHeader* dib = dib_read_header(file);
  if (dib != nullptr) {
    const uint32_t head = dib->size + dib_table_bytes(*dib);
    DibInfoHeader* whole = dib_resize(dib, head + dib->image_size);
    // The header reader left the file at the bits, so the rows can be read straight into place.
    // After a successful resize the old address must not be used, which is why the failure path
    // frees whole when there is one and dib otherwise.
    if (whole == nullptr || win::_lread(file, dib_bits(whole), whole->image_size) != whole->image_size) {
      dib_free(whole != nullptr ? whole : dib);
      dib = nullptr;
    }
    else {
      dib = whole;
    }
  }
  win::_lclose(file);
  return dib;
}

int dib_write_file(const DibInfoHeader* dib, const char* name)
{
  if (dib == nullptr)
    return 0;
  const win::HFILE file = win::_lcreat(name, 0);
  if (file == win::HFILE_ERROR)
    return 0;
  const uint32_t body = dib->size + dib_table_bytes(*dib) + dib_image_bytes(*dib);
  // With 256 colours this is 14 + 40 + 1024 = 1078. The four reserved bytes at offset 6 stay 0.
  const uint32_t bits_at = FILE_HEADER_BYTES + dib->size + dib_table_bytes(*dib);
  uint8_t file_header[FILE_HEADER_BYTES] = {};
  const uint32_t file_size = FILE_HEADER_BYTES + body;
  std::memcpy(file_header, &FILE_MAGIC, 2);
  std::memcpy(file_header + 2, &file_size, 4);
  std::memcpy(file_header + 10, &bits_at, 4);
  const bool written =
      win::_lwrite(file, file_header, FILE_HEADER_BYTES) == FILE_HEADER_BYTES && win::_lwrite(file, dib, body) == body;
  // The file is closed even after a failed write, and an error on closing also counts as failure.
  const bool closed = win::_lclose(file) == 0;
  return written && closed ? 1 : 0;
}
