// Lookup of registered window classes.
#pragma once

#include <memory>

#include "platform/user/window_impl.h"

namespace win::detail {

std::shared_ptr<WindowClass> class_find(LPCSTR name);
void classes_reset();

} // namespace win::detail
