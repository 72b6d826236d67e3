// The screen through the hardware palette into 0xFFRRGGBB pixels. A table of the 256 colours takes
// about a cycle a pixel; where the processor permutes bytes across a 64-byte register, each colour
// byte of 64 pixels is looked up at once from the table's planes, several times faster.
#include <array>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/host/present_impl.h"
#include "platform/rect.h"

namespace win::detail {
namespace {

using ColourTable = std::array<uint32_t, 256>;

ColourTable colour_table(const std::array<PALETTEENTRY, 256>& palette)
{
  ColourTable table{};
  for (size_t i = 0; i < table.size(); ++i) {
    const PALETTEENTRY& e = palette[i];
    table[i] = 0xFF000000u | (static_cast<uint32_t>(e.peRed) << 16) | (static_cast<uint32_t>(e.peGreen) << 8) | e.peBlue;
  }
  return table;
}

void convert_by_table(const HostScreen& d, const RECT& area, uint8_t* out, int out_pitch, const ColourTable& table)
{
  const int width = rect_width(area);
  for (LONG y = area.top; y < area.bottom; ++y) {
    const uint8_t* src = &d.pixels[static_cast<size_t>(y) * d.width + area.left];
    auto* dst = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(y - area.top) * out_pitch);
    for (int x = 0; x < width; ++x)
      dst[x] = table[src[x]];
  }
}

#if defined(__x86_64__)
#define QUIMBALT_PERMUTE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))

bool permutes_bytes()
{
  static const bool supported = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                __builtin_cpu_supports("avx512vbmi");
  return supported;
}

// One colour byte of the table, 256 bytes in four registers.
struct Plane {
  __m512i part[4];
};

QUIMBALT_PERMUTE_TARGET inline __m512i look_up(const Plane& plane, __m512i index, __mmask64 upper_half)
{
  const __m512i lower = _mm512_permutex2var_epi8(plane.part[0], index, plane.part[1]);
  const __m512i upper = _mm512_permutex2var_epi8(plane.part[2], index, plane.part[3]);
  return _mm512_mask_blend_epi8(upper_half, lower, upper);
}

// Up to 64 pixels; the masks keep the loads and stores inside the row. The unpacks interleave
// within 16-byte lanes, so the indices are first put in the order that comes out right.
QUIMBALT_PERMUTE_TARGET inline void convert_block(const uint8_t* src, uint32_t* dst, int count, const Plane (&planes)[3])
{
  const __m512i lane_order = _mm512_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const __mmask64 loaded = count >= 64 ? ~__mmask64{0} : (__mmask64{1} << count) - 1;
  // The zero-masking form: GCC 12 takes the plain one's undefined filler for an uninitialised value.
  const __m512i index = _mm512_maskz_permutexvar_epi32(0xFFFF, lane_order, _mm512_maskz_loadu_epi8(loaded, src));
  const __mmask64 upper_half = _mm512_movepi8_mask(index);
  const __m512i blue = look_up(planes[0], index, upper_half);
  const __m512i green = look_up(planes[1], index, upper_half);
  const __m512i red = look_up(planes[2], index, upper_half);
  const __m512i opaque = _mm512_set1_epi8(static_cast<char>(0xFF));
  const __m512i blue_green[2] = {_mm512_unpacklo_epi8(blue, green), _mm512_unpackhi_epi8(blue, green)};
  const __m512i red_alpha[2] = {_mm512_unpacklo_epi8(red, opaque), _mm512_unpackhi_epi8(red, opaque)};
  const __m512i pixels[4] = {
      _mm512_unpacklo_epi16(blue_green[0], red_alpha[0]), _mm512_unpackhi_epi16(blue_green[0], red_alpha[0]),
      _mm512_unpacklo_epi16(blue_green[1], red_alpha[1]), _mm512_unpackhi_epi16(blue_green[1], red_alpha[1])};
  for (int i = 0; i < 4; ++i) {
    const int left = count - 16 * i;
    const __mmask16 stored = left >= 16 ? __mmask16{0xFFFF} : left <= 0 ? __mmask16{0} : (1u << left) - 1;
    _mm512_mask_storeu_epi32(dst + 16 * i, stored, pixels[i]);
  }
}

QUIMBALT_PERMUTE_TARGET void convert_by_permutes(const HostScreen& d, const RECT& area, uint8_t* out, int out_pitch,
                                                 const ColourTable& table)
{
  alignas(64) std::array<std::array<uint8_t, 256>, 3> bytes{};
  for (size_t i = 0; i < table.size(); ++i)
    for (size_t c = 0; c < 3; ++c)
      bytes[c][i] = static_cast<uint8_t>(table[i] >> (8 * c));
  Plane planes[3];
  for (size_t c = 0; c < 3; ++c)
    for (size_t q = 0; q < 4; ++q)
      planes[c].part[q] = _mm512_load_si512(bytes[c].data() + 64 * q);
  const int width = rect_width(area);
  for (LONG y = area.top; y < area.bottom; ++y) {
    const uint8_t* src = &d.pixels[static_cast<size_t>(y) * d.width + area.left];
    auto* dst = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(y - area.top) * out_pitch);
    for (int x = 0; x < width; x += 64)
      convert_block(src + x, dst + x, width - x, planes);
  }
}
#endif

} // namespace

bool conversion_available(Conversion way)
{
#if defined(__x86_64__)
  if (way == Conversion::BYTE_PERMUTES)
    return permutes_bytes();
#endif
  return way == Conversion::TABLE;
}

void convert_rows_by(Conversion way, const HostScreen& d, const RECT& area, uint8_t* out, int out_pitch)
{
  const ColourTable table = colour_table(d.palette);
#if defined(__x86_64__)
  if (way == Conversion::BYTE_PERMUTES && permutes_bytes()) {
    convert_by_permutes(d, area, out, out_pitch, table);
    return;
  }
#endif
  convert_by_table(d, area, out, out_pitch, table);
}

void convert_rows(const HostScreen& d, const RECT& area, uint8_t* out, int out_pitch)
{
  convert_rows_by(conversion_available(Conversion::BYTE_PERMUTES) ? Conversion::BYTE_PERMUTES : Conversion::TABLE, d,
                  area, out, out_pitch);
}

} // namespace win::detail
