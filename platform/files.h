// Files by handle over the host file system, reached by Windows-style paths,
// and the program's own file name.
//
// A path such as "D:\GAME\art\x.lbm", "\art\x.lbm" or "win\x.lbm" resolves to a host
// path: a drive letter stands for the host folder mapped to it (C: is the host root),
// a path without a drive lies on C:, a relative path below the current directory.
// Backslashes and slashes both separate components; a component that does not exist
// with its exact name is matched case-insensitively against its folder's entries.
//
// Files are written whole: _lcreat writes into a temporary file beside the target,
// and _lclose puts it in place only when every write on the handle was complete.
// A write that came up short leaves the old file as it was, so a writer that fails
// just closes its handle; deleting the target afterwards would destroy the old file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/drives.h"

namespace win {

using HFILE = int;
inline constexpr HFILE HFILE_ERROR = -1;

// _lopen modes. Only reading is offered: files change only through _lcreat.
inline constexpr int OF_READ = 0x0000;

// _llseek origins.
inline constexpr int FILE_BEGIN = 0;
inline constexpr int FILE_CURRENT = 1;
inline constexpr int FILE_END = 2;

inline constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;

// Opens an existing file for reading; HFILE_ERROR when it cannot be opened.
HFILE _lopen(const char* path, int mode);
// Creates a file for writing, replacing an existing one when the handle is closed. A new file
// whose name ends in ".exe" can be run.
HFILE _lcreat(const char* path, int attributes);
// Bytes read or written; fewer than asked at the end of the file or on an error.
uint32_t _lread(HFILE file, void* buffer, uint32_t count);
uint32_t _lwrite(HFILE file, const void* buffer, uint32_t count);
// The new position from the start of the file, or HFILE_ERROR.
int32_t _llseek(HFILE file, int32_t offset, int origin);
// 0, or HFILE_ERROR when the handle is unknown or a created file could not be put in place.
HFILE _lclose(HFILE file);
// 1 when the file was deleted.
int DeleteFile(const char* path);
// FILE_ATTRIBUTE_* bits, or INVALID_FILE_ATTRIBUTES when the path names nothing.
uint32_t GetFileAttributes(const char* path);
// The program's full file name in Windows form ("C:\..."), cut to size - 1 characters
// and terminated; returns its length, or size when it had to be cut.
uint32_t GetModuleFileName(void* instance, char* buffer, uint32_t size);

// The host path that a Windows-style path resolves to; empty when its drive is not mapped.
std::string host_path(const char* path);
// A host path in Windows form on the drive whose folder holds it most closely ("/a/b" as
// "C:\a\b"); empty stays empty.
std::string windows_form(const std::string& host);

} // namespace win

namespace win::test {

// Replaces the program's file name that GetModuleFileName reports (nullptr: the real one).
void set_module_file_name(const char* name);

} // namespace win::test
