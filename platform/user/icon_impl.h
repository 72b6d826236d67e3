// Icons and cursors as objects of the layer.
#pragma once

#include "platform/user/resource_impl.h"

namespace win::detail {

enum class CursorShape { NONE, ARROW, WAIT };

struct Icon {
  IconImage image;
  CursorShape cursor = CursorShape::NONE;
};

const Icon* icon_get(HICON icon);
void icons_reset();

} // namespace win::detail
