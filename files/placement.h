// The main window's placement, kept in section "Window" of the "Quimbalt.ini" in
// the program directory.
#pragma once

#include <cstdint>

// Screen coordinates; right = -1 means maximized, and the other fields then carry nothing.
struct WindowPlacement {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

inline constexpr int32_t PLACEMENT_MAXIMIZED = -1;

// Without a stored placement the window is maximized: only "Maximized" 0 reads the
// rectangle, and any other value leaves all but right as they were.
void placement_read(WindowPlacement& placement);
// Stores the maximized state, or the rectangle; a write that fails goes unnoticed
// (the program directory may be read-only).
void placement_write(const WindowPlacement& placement);
