/*
 * Holds one process-wide mode, zero at first, and swaps it on request.
 */
#include "platform/error_mode.h"

namespace {

win::UINT error_mode;

} // namespace

namespace win {

UINT SetErrorMode(UINT mode)
{
  const UINT before = error_mode;
  error_mode = mode;
  return before;
}

} // namespace win
