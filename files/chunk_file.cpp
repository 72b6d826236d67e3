#include "files/chunk_file.h"

#include <cstring>

int chunk_tag_is(const char (&tag)[4], const char (&expected)[5]) { return std::memcmp(tag, expected, 4) == 0 ? 1 : 0; }

int chunk_read_whole(win::HFILE file, void* record, uint32_t size) { return win::_lread(file, record, size) == size ? 1 : 0; }
