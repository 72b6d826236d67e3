#include "platform/handles.h"

namespace win::detail {

uintptr_t next_handle_id()
{
  // Above the range of numbered resources and of the special window values.
  static uintptr_t next = 0x10000;
  return next++;
}

} // namespace win::detail
