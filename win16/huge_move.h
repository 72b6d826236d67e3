// Moves between huge pointers that only the 16-bit build needs.
#pragma once

#include <cstdint>

#include "platform/huge.h"

// Copies count bytes from the last to the first, so that a region can move towards
// higher addresses over itself.
void huge_memmove_backward(win::HugePtr destination, win::HugePtr source, uint32_t count);
