// Lookup of registered window classes.
#pragma once

#include <memory>

#include "platform/user/window_impl.h"

namespace win::detail {

std::shared_ptr<WindowClass> class_find(LPCSTR name);
// A class of the layer's own windows (message boxes, dialogs, choosers, the help viewer) with the
// arrow cursor, registered on first use; false when it cannot be.
bool class_register_own(LPCSTR name, WNDPROC proc, UINT style);
void classes_reset();

} // namespace win::detail
