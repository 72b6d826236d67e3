// A fresh window layer with one shown main window, for the suites on the emulated display.
#pragma once

#include "platform/windef.h"

// Resets the layer and opens an overlapped window at (x, y) of width x height; null on failure.
win::HWND open_display_window(int x, int y, int width, int height);
