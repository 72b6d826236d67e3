// The game palette's entries and the steps of its colour cycling, as the scene's
// modules use them.
#pragma once

#include <array>

#include "render/dib.h"
#include "render/game_palette.h"
#include "render/palette.h"

inline constexpr int CYCLE_PERIOD_MS = 55;
inline constexpr int CYCLE_THRESHOLD = 4914; // counter step of one rotation
inline constexpr int FIRST_ANIMATED_ENTRY = 10;
inline constexpr int LAST_ANIMATED_ENTRY = 245;

using PaletteEntries = std::array<PaletteEntry, 256>;

// Advances the ranges and animates the entries that changed.
void palette_cycle_step(PaletteRangeTable& ranges);
void palette_cycling_off();
// Every animated entry black until the next cycle step.
void palette_blackout();
