#include "files/affirm.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "files/file_handle.h"
#include "files/paths.h"
#include "rules/memory.h"
#include "rules/random.h"
#include "rules/text.h"
#include "shell/strings.h"

namespace {

struct MemoryFree {
  void operator()(void* block) const { memory_free(block); }
};

// The file's text with a NUL after it, its lines ended by NULs once indexed.
std::unique_ptr<char[], MemoryFree> affirm_text;
// 16-bit offsets into affirm_text: the lose lines, then the win lines, each in file order.
std::unique_ptr<uint16_t[], MemoryFree> affirm_index;
int lose_count = 0;
int win_count = 0;

// The offsets are 16-bit and the text ends with its NUL, so it holds at most this much.
constexpr int32_t MAX_TEXT_BYTES = 32767;
constexpr char WIN_MARKER[] = "[Win Messages]";

enum LinePart { LOSE_LINE, WIN_LINE };

// Bytes below 32 as signed characters, the NUL apart: controls and bytes from 0x80 on.
bool is_separator(char c) { return c != '\0' && static_cast<signed char>(c) < 32; }

// Walks the lines of text and calls on_line(part, offset) for each line that holds
// something. A line starts after the separators before it and runs up to its CR;
// the marker line switches to the win part and is no text itself; the walk ends
// after the line in which no CR comes before the text's end. With overwrite, every
// separator passed over becomes a NUL, which ends the previous line at its CR.
template <typename OnLine>
void walk_lines(char* text, bool overwrite, OnLine on_line)
{
  LinePart part = LOSE_LINE;
  size_t at = 0;
  for (;;) {
    for (; is_separator(text[at]); ++at) {
      if (overwrite)
        text[at] = '\0';
    }
    const bool empty = text[at] == '\0';  // what follows a final line break
    if (!empty && part == LOSE_LINE && std::strncmp(text + at, WIN_MARKER, sizeof WIN_MARKER - 1) == 0)
      part = WIN_LINE;
    else if (!empty)
      on_line(part, at);
    const char* cr = std::strchr(text + at, '\r');
    if (cr == nullptr)
      return;
    at = static_cast<size_t>(cr - text);
  }
}

// The text of the file, NUL-terminated, or null. A file too long for the offsets is
// cut after the last line break that fits, so that no line is shown cut short.
std::unique_ptr<char[], MemoryFree> read_text()
{
  const ReadHandle file(path_build("", "QUIMISMS.TXT"));
  if (!file.is_open())
    return nullptr;
  const int32_t size = win::_llseek(file.get(), 0, win::FILE_END);
  if (size < 0 || win::_llseek(file.get(), 0, win::FILE_BEGIN) != 0)
    return nullptr;
  const int32_t n = size < MAX_TEXT_BYTES ? size : MAX_TEXT_BYTES;
  std::unique_ptr<char[], MemoryFree> text(static_cast<char*>(memory_alloc(static_cast<uint32_t>(n) + 1)));
  if (!text || win::_lread(file.get(), text.get(), static_cast<uint32_t>(n)) != static_cast<uint32_t>(n))
    return nullptr;
  text[n] = '\0';
  if (size > MAX_TEXT_BYTES) {
    if (char* last_cr = std::strrchr(text.get(), '\r'))
      last_cr[1] = '\0';
  }
  return text;
}

const char* pick(int first, int count, int fallback_low, int fallback_high)
{
  if (affirm_text && count > 0)
    return affirm_text.get() + affirm_index[first + random_below(count)];
  return text_load_string(random_next() < RANDOM_RANGE / 2 ? fallback_low : fallback_high, 0);
}

} // namespace

void affirm_load()
{
  affirm_free();
  std::unique_ptr<char[], MemoryFree> text = read_text();
  if (!text)
    return;

  int loses = 0;
  int wins = 0;
  walk_lines(text.get(), false, [&](LinePart part, size_t) { ++(part == LOSE_LINE ? loses : wins); });
  std::unique_ptr<uint16_t[], MemoryFree> index(
    static_cast<uint16_t*>(memory_alloc(static_cast<uint32_t>(loses + wins) * sizeof(uint16_t))));
  if (!index)
    return;

  int next_lose = 0;
  int next_win = loses;
  walk_lines(text.get(), true, [&](LinePart part, size_t offset) {
    index[part == LOSE_LINE ? next_lose++ : next_win++] = static_cast<uint16_t>(offset);
  });
  affirm_text = std::move(text);
  affirm_index = std::move(index);
  lose_count = loses;
  win_count = wins;
}

void affirm_free()
{
  affirm_text.reset();
  affirm_index.reset();
  lose_count = 0;
  win_count = 0;
}

const char* affirm_pick_lose() { return pick(0, lose_count, IDS_LOSE_AFFIRMATION_2, IDS_LOSE_AFFIRMATION_1); }
const char* affirm_pick_win() { return pick(lose_count, win_count, IDS_WIN_AFFIRMATION_2, IDS_WIN_AFFIRMATION_1); }
