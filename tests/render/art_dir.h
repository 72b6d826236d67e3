// A game directory holding the sample art, written once per test program into a
// temporary folder and mapped as drive D: with the program at D:\GAME.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes the directory on first use, maps it and sets the data paths.
void use_sample_art_dir();
// Drops the mapping and the program's file name.
void leave_sample_art_dir();
// The host path of a file below D:\GAME.
std::filesystem::path art_dir_host(const std::string& relative);
void art_dir_write(const std::string& relative, const std::vector<uint8_t>& bytes);
