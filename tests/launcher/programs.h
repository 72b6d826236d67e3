// Other programs as the tests start them, wait for them and end them, and as a desktop runs them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// Starts the program (the first argument) with this process's environment; -1 when it cannot.
pid_t spawn_program(std::vector<std::string> args);
// True once the file exists, looking again until the time has passed.
bool exists_within(const std::filesystem::path& path, std::chrono::milliseconds time);
// Ends the process that listens on the Unix-domain socket and reaps it (it must be a child of
// this process, or have become one); the file of its program, or empty when nobody listens.
std::filesystem::path end_program_of(const std::filesystem::path& socket_file);

// desktop-file-validate's verdict on the file; its complaints go into the test's output.
bool valid_desktop_entry(const std::filesystem::path& file);
// Runs what the desktop entry's Exec names; true when it ran and ended with 0.
bool run_desktop_entry(const std::filesystem::path& file);
