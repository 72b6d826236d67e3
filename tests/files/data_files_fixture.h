// The game directory D:\GAME with level sets of a test's choosing, fresh settings and
// data folders, and the game's process state as at program start.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game_dir.h"
#include "rules/game_records.h"
#include "settings_dirs.h"
#include "tools/qgen/levelset_writer.h"

// Everything of the rules and files modules that a new run of the program starts with.
void reset_process_state();

// A paused game of the level set "One" whose every field lies in range.
GameState sound_game();

// A level set of fixture levels under another title.
std::vector<uint8_t> titled_level_set(const std::string& title, qgen::Mode mode, qgen::Challenge challenge,
                                      const std::string& description = "");

class DataFilesTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  void add_level_set(const std::string& file_name, const std::string& title, qgen::Mode mode,
                     qgen::Challenge challenge = qgen::EASY, const std::string& description = "")
  {
    dir.write("QLVRL/" + file_name, titled_level_set(title, mode, challenge, description));
  }

  // Makes D:\SCORES, created empty, the install directory, which holds the high-score tables.
  void install_in_scores()
  {
    folders.write_options_ini("[Options]\nInstall Directory=D:\\SCORES\n");
    std::filesystem::create_directories(dir.drive() / "SCORES");
  }

  // Reads the options (the install directory among them) and builds the catalogue.
  static void start_catalogue();

  GameDir dir;
  SettingsDirs folders;
};
