// Profile (INI) files: lines of "[Section]" and "Key=Value", sections and keys in any case.
#pragma once

#include <cstdint>

namespace win {

// A file given without a folder lies in the Windows directory (platform/dirs.h); while that is
// unknown, such a file reads as missing and cannot be written.

// The value of key in section as an integer: an optional sign and the leading decimal digits
// ("12abc" gives 12, "abc" 0). A missing file, section or key, or an empty value, gives fallback.
int GetPrivateProfileInt(const char* section, const char* key, int fallback, const char* file);

// Copies the value of key in section into buffer, blanks trimmed and one pair of enclosing quotes
// removed, or fallback (trailing blanks removed; null means the empty text) when the file, the
// section or the key is missing. The text is cut to size - 1 characters; returns the number of
// characters copied without the NUL. Section and key are required (no enumeration).
uint32_t GetPrivateProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                                 uint32_t size, const char* file);

// Sets key in section to value, keeping every other line of the file as it was; adds the key at the
// end of its section, and the section at the end of the file (created when missing). The new file
// replaces the old one only once it is completely written. Returns false, changing nothing, when a
// text holds a line break, an argument is null, or the file cannot be written.
bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

} // namespace win
