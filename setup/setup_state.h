// The setup program's module state, shared by its entry, its dialogs and its copy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/windef.h"

namespace setup_detail {

inline constexpr size_t TEXT_SIZE = 400; // directory and group, terminator included
inline constexpr int32_t COPY_BUFFER_SIZE = 100000;

// The buffers come from the layer's memory blocks, which a machine short of memory refuses.
struct BlockRelease {
  void operator()(void* bytes) const;
};
template <class T> using Block = std::unique_ptr<T[], BlockRelease>;
// A locked block of the bytes, or null.
void* block_take(size_t bytes);

struct SetupState {
  win::HINSTANCE instance = nullptr;
  std::string chosen_directory;
  std::string group_name = "Quimbalt";
  std::string launcher_source;
  std::string launcher_copy;
  Block<char> message_buffer;
  Block<uint8_t> copy_buffer;
  win::HCURSOR hourglass = nullptr;
  win::HCURSOR cursor_before = nullptr;
  bool cursor_remembered = false;
  win::HWND status_box = nullptr;
};

SetupState& state();

// The status box (dialog 2), centred and painted at once, and its end.
void show_status_box();
void destroy_status_box();

} // namespace setup_detail
