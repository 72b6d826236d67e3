// A file opened for reading, closed when it goes out of scope.
#pragma once

#include "platform/files.h"

class ReadHandle {
public:
  explicit ReadHandle(const char* path) : handle_(win::_lopen(path, win::OF_READ)) {}
  ~ReadHandle()
  {
    if (is_open())
      win::_lclose(handle_);
  }
  ReadHandle(const ReadHandle&) = delete;
  ReadHandle& operator=(const ReadHandle&) = delete;

  bool is_open() const { return handle_ != win::HFILE_ERROR; }
  win::HFILE get() const { return handle_; }

private:
  win::HFILE handle_;
};
