/*
 * Copies bytes between segmented pointers from the last down to the first, stepping both selectors
 * back as offsets run out.
 */
#include "win16/huge_move.h"

namespace {

// Adds a 32-bit distance to the offset; each carry past 64 KB is one selector increment.
win::HugePtr advanced(win::HugePtr p, uint32_t distance)
{
  // Offset 0xFFF0 plus 0x20 gives 0x10010: one selector increment, offset 0x0010.
  const uint32_t sum = p.offset + distance;
  return {static_cast<win::WORD>(p.selector + (sum >> 16) * win::__AHINCR), static_cast<win::WORD>(sum & 0xFFFF)};
}

void step_back(win::HugePtr& p)
{
  // The decrement below then wraps the offset to 0xFFFF.
  if (p.offset == 0)
    p.selector = static_cast<win::WORD>(p.selector - win::__AHINCR);
  --p.offset;
}

} // namespace

void huge_memmove_backward(win::HugePtr destination, win::HugePtr source, uint32_t count)
{
  // Zero would make count - 1 wrap to 0xFFFFFFFF.
  if (count == 0)
    return;
  win::HugePtr to = advanced(destination, count - 1);
  win::HugePtr from = advanced(source, count - 1);
  for (; count > 0; --count, step_back(to), step_back(from)) {
    win::BYTE* target = win::huge_byte(to);
    const win::BYTE* byte = win::huge_byte(from);
    // A null on either side skips just that byte.
    if (target != nullptr && byte != nullptr)
      *target = *byte;
  }
}
