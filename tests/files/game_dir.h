// A game directory D:\GAME on a fresh host folder: drive D: is mapped to the folder,
// the program's file name is D:\GAME\QUIMBALT.EXE, and the data paths are set up,
// unmapped since the title loop lies under its own name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class GameDir {
public:
  GameDir();
  ~GameDir();
  GameDir(const GameDir&) = delete;
  GameDir& operator=(const GameDir&) = delete;

  // The host folder that stands for drive D:.
  const std::filesystem::path& drive() const { return drive_; }
  // The host path of a file below D:\GAME ("QLVRL/X.QLV").
  std::filesystem::path host(const std::string& relative) const;
  void write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  // Points the program file name elsewhere on D: and sets the data paths up again.
  void set_program(const char* windows_name) const;

private:
  std::filesystem::path drive_;
};

std::vector<uint8_t> read_host_file(const std::filesystem::path& path);
