// What navtap-check reads: a file by its name, or standard input, as bytes, whatever the system
// (no text-mode translation of CR LF or 0x1A on Windows). The backend is input_posix.cpp or
// input_win32.cpp, chosen by the build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "navtap/result.h"

namespace navtap::check {

class Input {
 public:
  // Opens the file of that name (UTF-8; on Windows a wide-character path, so that any name
  // opens), or standard input for "-". The error is the system's text.
  static navtap::Result<Input> open(const std::string& name);

  Input(Input&& other) noexcept;
  Input& operator=(Input&&) = delete;
  ~Input();

  // Reads up to buffer.size() bytes into buffer: the count, 0 at the end of the input. The error
  // is the system's text.
  navtap::Result<std::size_t> read(std::span<char> buffer);

 private:
  Input(std::intptr_t handle, bool owned) : handle_(handle), owned_(owned) {}

  std::intptr_t handle_;  // a file descriptor, or a HANDLE
  bool owned_;            // closed at the end (standard input is not)
};

}  // namespace navtap::check
