/*
 * Holds the shared scene_log and makes window handles from small numbers.
 */
#include "scene_doubles.h"

SceneLog scene_log;

void scene_doubles_reset() { scene_log = SceneLog{}; }

// Zero would give the null handle, which stands for no window.
win::HWND scene_window(int n) { return reinterpret_cast<win::HWND>(static_cast<uintptr_t>(n)); }
