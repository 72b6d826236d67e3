// Golden images: 8-bit frames kept as BMP files in tests/render/golden, compared
// exactly by palette index. QUIMBALT_REGEN_GOLDEN=1 writes them anew instead.
#pragma once

#include <string>

#include "scene_fixture.h"

// An 8-bit BMP of the frame, with the game palette as its colour table.
std::vector<uint8_t> bmp_of(const Frame& frame);
// The frame of an 8-bit BMP; empty when the bytes are no such file.
Frame frame_of_bmp(const std::vector<uint8_t>& bytes);

void expect_golden(const Frame& frame, const std::string& name);
