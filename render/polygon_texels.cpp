#include "render/polygon_texels_impl.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "render/polygon.h"

namespace {

// n columns from out, the first at (u, v): what is left of a row to draw.
struct TexelSpan {
  uint8_t* out;
  int n;
  uint32_t u, v, du, dv;

  void pass(int columns)
  {
    const auto drawn = static_cast<uint32_t>(columns);
    *this = {out + columns, n - columns, u + drawn * du, v - drawn * dv, du, dv};
  }
};

template <int Mode>
uint8_t texel_at(const Texels& t, uint32_t u, uint32_t v)
{
  const uint32_t row = static_cast<uint32_t>(static_cast<int32_t>(v) >> 16) << t.shift;
  const uint32_t at = (row + static_cast<uint32_t>(static_cast<int32_t>(u) >> 16)) & t.mask;
  uint8_t texel = t.bits[at];
  if constexpr (Mode == TEXTURE_BACKGROUND) {
    if (texel == 0)
      texel = t.background[at];
  } else if constexpr (Mode == TEXTURE_KEYED) {
    texel |= static_cast<uint8_t>(-static_cast<int>(texel == 0)) & t.key;
  }
  return texel;
}

#if defined(__SSE2__)
constexpr int GROUP = 16;
constexpr int SHORT_GROUP = 8;

// Eight texels, the first in the lowest byte.
uint64_t gather8(const uint8_t* bits, const uint16_t* at)
{
  uint64_t word = 0;
  for (int k = 0; k < SHORT_GROUP; ++k)
    word |= uint64_t{bits[at[k]]} << (8 * k);
  return word;
}

// The texture coordinates of four columns side by side, stepped four columns at a
// time with the same wrapping arithmetic as one column's.
class TexelLanes {
public:
  TexelLanes(uint32_t u, uint32_t v, uint32_t du, uint32_t dv, const Texels& t)
      : u_(lanes(u, du)), v_(lanes(v, 0u - dv)), du4_(_mm_set1_epi32(static_cast<int>(4 * du))),
        dv4_(_mm_set1_epi32(static_cast<int>(4 * dv))), shift_(_mm_cvtsi32_si128(t.shift)),
        mask_(_mm_set1_epi32(static_cast<int>(t.mask)))
  {
  }

  // The texel indices of the next four columns.
  __m128i next()
  {
    const __m128i row = _mm_sll_epi32(_mm_srai_epi32(v_, 16), shift_);
    const __m128i at = _mm_and_si128(_mm_add_epi32(row, _mm_srai_epi32(u_, 16)), mask_);
    u_ = _mm_add_epi32(u_, du4_);
    v_ = _mm_sub_epi32(v_, dv4_);
    return at;
  }

private:
  static __m128i lanes(uint32_t first, uint32_t step)
  {
    return _mm_setr_epi32(static_cast<int>(first), static_cast<int>(first + step), static_cast<int>(first + 2 * step),
                          static_cast<int>(first + 3 * step));
  }

  __m128i u_, v_, du4_, dv4_, shift_, mask_;
};

// The texels of eight or sixteen columns, the first in the lowest byte.
template <int Columns>
__m128i gather(const uint8_t* bits, const uint16_t* at)
{
  const auto high = Columns == GROUP ? gather8(bits, at + SHORT_GROUP) : 0;
  return _mm_set_epi64x(static_cast<int64_t>(high), static_cast<int64_t>(gather8(bits, at)));
}

// The next eight or sixteen columns at out. The texels are fetched one by one (there
// is no gather instruction to rely on); the modes' substitutions and the store take
// them at once. Needs indices below 2^15.
template <int Mode, int Columns>
void fill_texel_group(uint8_t* out, TexelLanes& lanes, const Texels& t)
{
  alignas(16) uint16_t at[GROUP];
  for (int k = 0; k < Columns; k += SHORT_GROUP) {
    const __m128i low = lanes.next();
    const __m128i high = lanes.next();
    _mm_store_si128(reinterpret_cast<__m128i*>(at + k), _mm_packs_epi32(low, high));
  }
  __m128i texels = gather<Columns>(t.bits, at);
  const __m128i holes = _mm_cmpeq_epi8(texels, _mm_setzero_si128());
  if constexpr (Mode == TEXTURE_BACKGROUND)
    texels = _mm_or_si128(texels, _mm_and_si128(holes, gather<Columns>(t.background, at)));
  else if constexpr (Mode == TEXTURE_KEYED)
    texels = _mm_or_si128(texels, _mm_and_si128(holes, _mm_set1_epi8(static_cast<char>(t.key))));
  if constexpr (Columns == GROUP)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), texels);
  else
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), texels);
}
#endif

// A span of eight columns or more goes in groups of sixteen, then eight; a last group
// is moved back to end with the span: the columns it draws again get the same texels.
template <int Mode>
void fill_texel_lanes(uint8_t* out, int n, uint32_t u, uint32_t v, uint32_t du, uint32_t dv, const Texels& t)
{
#if defined(__SSE2__)
  if (n >= SHORT_GROUP && t.mask <= INT16_MAX) {
    TexelLanes lanes(u, v, du, dv, t);
    int c = 0;
    for (; c + GROUP <= n; c += GROUP)
      fill_texel_group<Mode, GROUP>(out + c, lanes, t);
    if (c + SHORT_GROUP <= n) {
      fill_texel_group<Mode, SHORT_GROUP>(out + c, lanes, t);
      c += SHORT_GROUP;
    }
    if (c < n) {
      const auto last = static_cast<uint32_t>(n - SHORT_GROUP);
      TexelLanes tail(u + last * du, v - last * dv, du, dv, t);
      fill_texel_group<Mode, SHORT_GROUP>(out + last, tail, t);
    }
    return;
  }
#endif
  for (int c = 0; c < n; ++c) {
    out[c] = texel_at<Mode>(t, u, v);
    u += du;
    v -= dv;
  }
}

#if defined(__x86_64__)
#define QUIMBALT_WINDOW_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// Up to 64 consecutive columns of a span go at once. Their texels mostly lie within a few
// rows of the texture: where the processor permutes bytes across two 64-byte registers
// they are fetched from a window of four 64-byte blocks there. Columns that run steeply
// through the texture take the lanes above.
constexpr int GROUP_COLUMNS = 64;
// Most spans of the board are no longer: they need the coordinates of half the columns.
constexpr int HALF_GROUP_COLUMNS = 32;
constexpr int MIN_GROUP_COLUMNS = 16;
// Fewer columns of a row not planned cost less one by one than worked out for a window.
constexpr int MIN_WINDOW_COLUMNS = 8;
constexpr uint32_t BLOCK_BYTES = 64;
constexpr uint32_t WINDOW_BYTES = 4 * BLOCK_BYTES;
// Indices are worked out in 16-bit lanes: their low 16 bits depend only on the high
// halves of the coordinates.
constexpr uint32_t MAX_WINDOW_MASK = 0xFFFF;

bool permutes_bytes()
{
  static const bool supported = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                __builtin_cpu_supports("avx512vbmi");
  return supported;
}

bool fetches_windows(const Texels& t)
{
  return t.mask >= WINDOW_BYTES - 1 && t.mask <= MAX_WINDOW_MASK && permutes_bytes();
}

// The plain forms of several intrinsics fill from an undefined value, which GCC 12 takes
// for an uninitialised one; the zero-masking forms over every lane are the same.
constexpr __mmask32 EVERY_WORD = 0xFFFFFFFF;

// Where a group's window starts and whether its texels can lie within it. Along a span
// the texture row and column each move one way, so its indices lie between the least
// row's least column and the greatest row's greatest column at its ends; the fill checks
// every column all the same.
struct WindowPlace {
  uint32_t start; // at a block
  bool fits;
};

WindowPlace window_place(uint32_t u, uint32_t v, uint32_t du, uint32_t dv, int n, const Texels& t)
{
  const auto last = static_cast<uint32_t>(n - 1);
  const int32_t rows[2] = {static_cast<int32_t>(v) >> 16, static_cast<int32_t>(v - last * dv) >> 16};
  const int32_t columns[2] = {static_cast<int32_t>(u) >> 16, static_cast<int32_t>(u + last * du) >> 16};
  const auto [row_low, row_high] = std::minmax(rows[0], rows[1]);
  const auto [column_low, column_high] = std::minmax(columns[0], columns[1]);
  const int64_t low = (int64_t{row_low} << t.shift) + column_low;
  const int64_t high = (int64_t{row_high} << t.shift) + column_high;
  const int64_t start = low & ~int64_t{BLOCK_BYTES - 1};
  return {static_cast<uint32_t>(start) & t.mask, high - start < WINDOW_BYTES};
}

// The window's four blocks from start on; they wrap past the texture's end as the
// indices do.
struct Window {
  __m512i block[4];
};

QUIMBALT_WINDOW_TARGET inline Window window_at(const uint8_t* bits, uint32_t start, uint32_t mask)
{
  Window w;
  for (uint32_t k = 0; k < 4; ++k)
    w.block[k] = _mm512_loadu_si512(bits + ((start + k * BLOCK_BYTES) & mask));
  return w;
}

// Each byte of index picks one of the window's 256 texels.
QUIMBALT_WINDOW_TARGET inline __m512i fetch_window(const Window& w, __m512i index)
{
  const __m512i low = _mm512_permutex2var_epi8(w.block[0], index, w.block[1]);
  const __m512i high = _mm512_permutex2var_epi8(w.block[2], index, w.block[3]);
  return _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), low, high);
}

// The steps of a coordinate to 16 columns in order.
QUIMBALT_WINDOW_TARGET inline __m512i run_steps(uint32_t step)
{
  const __m512i columns = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  return _mm512_mullo_epi32(columns, _mm512_set1_epi32(static_cast<int>(step)));
}

// The high halves of a coordinate at 32 columns in order, the first at first: the odd
// words of 16 columns and of the 16 after them, picked in one permute.
QUIMBALT_WINDOW_TARGET inline __m512i coordinate_words(uint32_t first, uint32_t step, __m512i steps)
{
  alignas(64) static constexpr uint16_t high_words[32] = {1,  3,  5,  7,  9,  11, 13, 15, 17, 19, 21,
                                                          23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 43,
                                                          45, 47, 49, 51, 53, 55, 57, 59, 61, 63};
  const __m512i runs = _mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(first)), steps);
  const __m512i next_runs = _mm512_add_epi32(runs, _mm512_set1_epi32(static_cast<int>(16 * step)));
  return _mm512_permutex2var_epi16(runs, _mm512_load_si512(high_words), next_runs);
}

// The window offsets of 32 columns from the first at (u, v), in order, unmasked; true
// in outside where a drawn column's offset, masked to the texture, lies past the window.
QUIMBALT_WINDOW_TARGET inline __m512i window_offsets(uint32_t u, uint32_t v, uint32_t du, uint32_t dv, __m512i u_steps,
                                                     __m512i v_steps, uint32_t start, __mmask32 drawn,
                                                     const Texels& t, __mmask32& outside)
{
  const __m512i rows = _mm512_maskz_sll_epi16(EVERY_WORD, coordinate_words(v, 0u - dv, v_steps),
                                              _mm_cvtsi32_si128(t.shift));
  const __m512i at = _mm512_add_epi16(rows, coordinate_words(u, du, u_steps));
  const __m512i offset = _mm512_sub_epi16(at, _mm512_set1_epi16(static_cast<short>(start)));
  // Offsets past the window have a bit set above the low byte once masked.
  outside = _mm512_mask_test_epi16_mask(drawn, offset, _mm512_set1_epi16(static_cast<short>(t.mask & 0xFF00)));
  return offset;
}

// The low bytes of the words of first, then of second.
QUIMBALT_WINDOW_TARGET inline __m512i low_bytes(__m512i first, __m512i second)
{
  alignas(64) static constexpr uint8_t even_bytes[64] = {
      0,  2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30,  32,  34,  36,  38,  40,  42,
      44, 46, 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68, 70, 72, 74,  76,  78,  80,  82,  84,  86,
      88, 90, 92, 94, 96, 98, 100, 102, 104, 106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 126};
  return _mm512_permutex2var_epi8(first, _mm512_load_si512(even_bytes), second);
}

// The group's texels from the window at start, each byte of index picking one, with the
// mode's substitutes, stored at out where live.
template <int Mode>
QUIMBALT_WINDOW_TARGET inline void store_window(uint8_t* out, __mmask64 live, uint32_t start, __m512i index,
                                                const Texels& t)
{
  __m512i texels = fetch_window(window_at(t.bits, start, t.mask), index);
  if constexpr (Mode != TEXTURE_OPAQUE) {
    const __mmask64 holes = _mm512_testn_epi8_mask(texels, texels);
    if constexpr (Mode == TEXTURE_BACKGROUND)
      texels = _mm512_mask_mov_epi8(texels, holes, fetch_window(window_at(t.background, start, t.mask), index));
    else
      texels = _mm512_mask_mov_epi8(texels, holes, _mm512_set1_epi8(static_cast<char>(t.key)));
  }
  _mm512_mask_storeu_epi8(out, live, texels);
}

__mmask64 first_columns(int n) { return n >= GROUP_COLUMNS ? ~__mmask64{0} : (__mmask64{1} << n) - 1; }

// The byte indices into the window at start of a group's first n columns (1 to Columns);
// false when their texels do not all lie within it. Inlined wherever it is used, so that
// its registers stay set up along a row.
template <int Columns>
QUIMBALT_WINDOW_TARGET inline __attribute__((always_inline)) bool
window_index(int n, uint32_t start, uint32_t u, uint32_t v, uint32_t du, uint32_t dv, const Texels& t, __m512i& index)
{
  const __mmask64 live = first_columns(n);
  const __m512i u_steps = run_steps(du), v_steps = run_steps(0u - dv);
  __mmask32 outside;
  const __m512i first = window_offsets(u, v, du, dv, u_steps, v_steps, start, static_cast<__mmask32>(live), t, outside);
  __m512i second = first;
  if constexpr (Columns == GROUP_COLUMNS) {
    const auto half = static_cast<uint32_t>(HALF_GROUP_COLUMNS);
    __mmask32 outside_second;
    second = window_offsets(u + half * du, v - half * dv, du, dv, u_steps, v_steps, start,
                            static_cast<__mmask32>(live >> HALF_GROUP_COLUMNS), t, outside_second);
    outside |= outside_second;
  }
  if (outside != 0)
    return false;
  index = low_bytes(first, second);
  return true;
}

// The first n columns (1 to Columns) of a group at out from the window at start; false,
// with nothing written, when their texels do not all lie within it.
template <int Mode, int Columns>
QUIMBALT_WINDOW_TARGET bool fill_window(uint8_t* out, int n, uint32_t start, uint32_t u, uint32_t v, uint32_t du,
                                        uint32_t dv, const Texels& t)
{
  __m512i index;
  if (!window_index<Columns>(n, start, u, v, du, dv, t, index))
    return false;
  store_window<Mode>(out, first_columns(n), start, index, t);
  return true;
}

// How many of a span's first columns, up to most, a group takes, and its window; 0 when
// the span runs too steeply for any: a group that turns through the texture may fit
// when shorter.
inline __attribute__((always_inline)) int group_columns(const TexelSpan& s, int most, const Texels& t,
                                                       WindowPlace& place)
{
  int columns = std::min(most, s.n);
  place = window_place(s.u, s.v, s.du, s.dv, columns, t);
  for (; !place.fits && columns > MIN_GROUP_COLUMNS; columns /= 2)
    place = window_place(s.u, s.v, s.du, s.dv, columns / 2, t);
  return place.fits ? columns : 0;
}

// One span through windows, as far as they go. Leaves in s the columns not drawn.
template <int Mode>
QUIMBALT_WINDOW_TARGET void fill_window_span(TexelSpan& s, const Texels& t)
{
  while (s.n > 0) {
    WindowPlace place;
    const int columns = group_columns(s, GROUP_COLUMNS, t, place);
    if (columns == 0)
      return;
    const bool filled = columns <= HALF_GROUP_COLUMNS
                            ? fill_window<Mode, HALF_GROUP_COLUMNS>(s.out, columns, place.start, s.u, s.v, s.du, s.dv, t)
                            : fill_window<Mode, GROUP_COLUMNS>(s.out, columns, place.start, s.u, s.v, s.du, s.dv, t);
    if (!filled)
      return;
    s.pass(columns);
  }
}

// A row of up to 64 columns whose texels lie within one window: the byte indices are all
// a frame needs to fetch them, which then costs less than the texels one by one even for
// a few columns. Longer rows, and rows a window takes only in parts, are left to the
// groups worked out as they are drawn.
QUIMBALT_WINDOW_TARGET void plan_window(TexelRow& r, const Texels& t)
{
  const TexelSpan s{nullptr, r.n, r.u, r.v, r.du, r.dv};
  WindowPlace place;
  if (group_columns(s, GROUP_COLUMNS, t, place) != r.n)
    return;
  __m512i index;
  const bool fits = r.n <= HALF_GROUP_COLUMNS
                        ? window_index<HALF_GROUP_COLUMNS>(r.n, place.start, r.u, r.v, r.du, r.dv, t, index)
                        : window_index<GROUP_COLUMNS>(r.n, place.start, r.u, r.v, r.du, r.dv, t, index);
  if (!fits)
    return;
  _mm512_storeu_si512(r.index, index);
  r.window = place.start;
  r.planned = true;
}

QUIMBALT_WINDOW_TARGET void plan_window_rows(TexelRow* rows, int count, const Texels& t)
{
  for (int i = 0; i < count; ++i)
    if (rows[i].n > 0 && rows[i].n <= GROUP_COLUMNS)
      plan_window(rows[i], t);
}

// The planned rows of a polygon, in a loop that does nothing else, so that it keeps its
// values in registers. Returns how many spans it left in rest: the other rows, whole.
template <int Mode>
QUIMBALT_WINDOW_TARGET int fill_planned_rows(const TexelRow* rows, int count, uint8_t* first, ptrdiff_t pitch,
                                             const Texels& texels, TexelSpan* rest)
{
  // A copy, which the stores to the frame cannot change.
  const Texels t = texels;
  int left = 0;
  uint8_t* line = first;
  for (int i = 0; i < count; ++i, line += pitch) {
    const TexelRow& r = rows[i];
    uint8_t* const out = line + r.column;
    if (r.planned)
      store_window<Mode>(out, first_columns(r.n), r.window, _mm512_loadu_si512(r.index), t);
    else if (r.n > 0)
      rest[left++] = {out, r.n, r.u, r.v, r.du, r.dv};
  }
  return left;
}

// Spans as far as windows go, built for the wider registers as a whole and calling
// nothing, so that the texture's values stay set up in them. The lanes are kept out:
// compiled there, their byte loads would become gathers, which are slower. Leaves in
// each span the columns not drawn.
template <int Mode>
QUIMBALT_WINDOW_TARGET void fill_window_spans(TexelSpan* spans, int count, const Texels& texels)
{
  const Texels t = texels;
  for (int i = 0; i < count; ++i)
    if (spans[i].n >= MIN_WINDOW_COLUMNS)
      fill_window_span<Mode>(spans[i], t);
}

#endif

} // namespace

// Elsewhere rows stay unplanned.
void plan_texel_rows([[maybe_unused]] TexelRow* rows, [[maybe_unused]] int count, [[maybe_unused]] const Texels& t)
{
#if defined(__x86_64__)
  if (fetches_windows(t))
    plan_window_rows(rows, count, t);
#endif
}

template <int Mode>
void fill_texel_rows(const TexelRow* rows, int count, uint8_t* first, ptrdiff_t pitch, const Texels& t)
{
#if defined(__x86_64__)
  if (fetches_windows(t)) {
    std::array<TexelSpan, POLYGON_MAX_ROWS> rest;
    const int left = fill_planned_rows<Mode>(rows, count, first, pitch, t, rest.data());
    fill_window_spans<Mode>(rest.data(), left, t);
    for (int i = 0; i < left; ++i)
      if (rest[i].n > 0)
        fill_texel_lanes<Mode>(rest[i].out, rest[i].n, rest[i].u, rest[i].v, rest[i].du, rest[i].dv, t);
    return;
  }
#endif
  uint8_t* line = first;
  for (int i = 0; i < count; ++i, line += pitch) {
    const TexelRow& r = rows[i];
    if (r.n > 0)
      fill_texel_lanes<Mode>(line + r.column, r.n, r.u, r.v, r.du, r.dv, t);
  }
}

template void fill_texel_rows<TEXTURE_OPAQUE>(const TexelRow*, int, uint8_t*, ptrdiff_t, const Texels&);
template void fill_texel_rows<TEXTURE_BACKGROUND>(const TexelRow*, int, uint8_t*, ptrdiff_t, const Texels&);
template void fill_texel_rows<TEXTURE_KEYED>(const TexelRow*, int, uint8_t*, ptrdiff_t, const Texels&);
