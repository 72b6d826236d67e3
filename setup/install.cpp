// The directory and the launcher's copy: what setup changes on the hard disk.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/directories.h"
#include "platform/files.h"
#include "setup/setup.h"
#include "setup/setup_state.h"

namespace {

constexpr size_t CWD_SIZE = 400;

using setup_detail::state;

// HFILE_ERROR marks a file that was not opened, so either handle may be passed in that state. It
// relies on setup_report_error not returning.
[[noreturn]] void report_copy_failure(win::HFILE source, win::HFILE copy, const char* message)
{
  if (source != win::HFILE_ERROR)
    win::_lclose(source);
  if (copy != win::HFILE_ERROR)
    win::_lclose(copy);
  setup_report_error("", message);
}

// The launcher in pieces through the copy buffer, so a launcher of any size is copied whole.
void copy_through_buffer(int32_t length)
{
  const win::HFILE source = win::_lopen(state().launcher_source.c_str(), win::OF_READ);
  if (source == win::HFILE_ERROR)
    setup_report_error("", "Unable to read from CD.");
  const win::HFILE copy = win::_lcreat(state().launcher_copy.c_str(), 0);
  if (copy == win::HFILE_ERROR)
    report_copy_failure(source, copy, "Failure writing an installation file.");
  // Two and a half buffers of data take two full pieces and a half one. A length of 0 leaves an
  // empty copy.
  for (int32_t left = length; left > 0;) {
    const uint32_t piece = static_cast<uint32_t>(std::min<int32_t>(left, setup_detail::COPY_BUFFER_SIZE));
    // The length was measured beforehand, so a short read is a failure and not the end of the
    // file.
    if (win::_lread(source, state().copy_buffer.get(), piece) != piece)
      report_copy_failure(source, copy, "Unable to read from CD.");
    if (win::_lwrite(copy, state().copy_buffer.get(), piece) != piece)
      report_copy_failure(source, copy, "Failure writing an installation file.");
    left -= static_cast<int32_t>(piece);
  }
  win::_lclose(source);
  // Closing can still report a failed write, so its result counts. Both handles are closed by now,
  // so the error is reported directly.
  if (win::_lclose(copy) != 0)
    setup_report_error("", "Failure writing an installation file.");
}

} // namespace

// Changing into the directory is the test for its existence. _mkdir makes one level only, so a
// missing parent gives 0.
int setup_ensure_directory(const char* path)
{
  std::array<char, CWD_SIZE> before{};
  const bool remembered = win::_getcwd(before.data(), static_cast<int>(before.size())) != nullptr;
  if (win::_chdir(path) == 0)
    return 1;
  if (win::_mkdir(path) != 0)
    return 0;
  if (remembered)
    win::_chdir(before.data());
  return 1;
}

int setup_validate_install_directory(const char* path)
{
  // Requires a capital drive letter, a colon, a backslash and at least one more character:
  // "C:\GAMES" passes, "C:\" and "c:\GAMES" do not. The tests run left to right and stop at the
  // terminator of a short text.
  if (!path || path[0] < 'A' || path[0] > 'Z' || path[1] != ':' || path[2] != '\\' || path[3] == '\0')
    return 0;
  std::array<char, CWD_SIZE> before{};
  const bool remembered = win::_getcwd(before.data(), static_cast<int>(before.size())) != nullptr;
  if (win::_chdir(path) == 0)
    return 1;
  if (win::_mkdir(path) != 0)
    return 0;
  // The directory was made only to prove that it can be; setup_copy_launcher creates it for good
  // later.
  win::_rmdir(path);
  if (remembered)
    win::_chdir(before.data());
  return 1;
}

void setup_module_dir_path(char* buffer, size_t size, const char* name)
{
  if (!buffer || size == 0)
    return;
  std::array<char, 400> module{};
  win::GetModuleFileName(state().instance, module.data(), module.size());
  std::string path = module.data();
  const size_t separator = path.find_last_of("\\:");
  // The separator itself is kept: "C:\SETUP\SETUP.EXE" is cut to the 9 characters "C:\SETUP\".
  // Without a separator only the name remains.
  const size_t cut = separator == std::string::npos ? 0 : separator + 1;
  path.resize(cut);
  // With a size of 100, a directory part of 86 characters gets the name and one of 87 gets "?". A
  // result that is still too long is cut below.
  path += cut + 13 < size ? name : "?";
  const size_t kept = std::min(path.size(), size - 1);
  std::memcpy(buffer, path.data(), kept);
  buffer[kept] = '\0';
}

int setup_copy_launcher()
{
  std::array<char, setup_detail::TEXT_SIZE> source{};
  setup_module_dir_path(source.data(), source.size(), "Quimbalt\\cd_qmbt.exe");
  // Both paths go into the shared state because copy_through_buffer reads them there.
  state().launcher_source = source.data();
  state().launcher_copy = state().chosen_directory + "\\cd_qmbt.exe";

  setup_detail::show_status_box();
  if (!setup_ensure_directory(state().chosen_directory.c_str()))
    setup_report_error("", "Unable to create destination directory.");
  state().copy_buffer.reset(static_cast<uint8_t*>(setup_detail::block_take(setup_detail::COPY_BUFFER_SIZE)));
  if (!state().copy_buffer)
    setup_report_error("", "Unable to get enough memory.");

  const win::HFILE probe = win::_lopen(state().launcher_source.c_str(), win::OF_READ);
  // Seeking to the end yields the length in bytes. A failed open and a failed seek both end up
  // negative and share one message.
  const int32_t length = probe == win::HFILE_ERROR ? -1 : win::_llseek(probe, 0, win::FILE_END);
  if (probe != win::HFILE_ERROR)
    win::_lclose(probe);
  if (length < 0)
    setup_report_error("", "Unable to read from CD.");
  copy_through_buffer(length);

  setup_detail::destroy_status_box();
  state().copy_buffer.reset();
  return 1;
}
