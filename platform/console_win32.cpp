// Standard output and error on Windows. A console shows wide characters, so the UTF-8 bytes of a
// write are converted and written with WriteConsoleW; a file or pipe gets the bytes unchanged with
// WriteFile. Either way one call per write, never one per byte.
#include <algorithm>
#include <string>

#include "platform/console.h"
#include "platform/win32/utf16.h"
#include "platform/win32/windows_api.h"

namespace navtap::platform {
namespace {

class Stream {
 public:
  // Each stream is looked at once, on its own: one may be a console while the other is
  // redirected.
  explicit Stream(DWORD which) : handle_(::GetStdHandle(which)) {
    DWORD mode = 0;
    console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE &&
               ::GetConsoleMode(handle_, &mode) != 0;
  }

  void write(std::string_view text) {
    if (text.empty()) return;
    DWORD written = 0;
    if (!console_) {
      ::WriteFile(handle_, text.data(), length(text.size()), &written, nullptr);
      return;
    }
    wide_.clear();
    appendUtf16(text, wide_);
    ::WriteConsoleW(handle_, wide_.data(), length(wide_.size()), &written, nullptr);
  }

 private:
  // No write of navtap's comes near 4 GiB; a longer one would be cut, not wrapped around.
  static DWORD length(std::size_t size) {
    return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
  }

  HANDLE handle_;
  bool console_;
  std::wstring wide_;  // kept between writes, so that a line does not allocate
};

Stream& out() {
  static Stream s(STD_OUTPUT_HANDLE);
  return s;
}

Stream& err() {
  static Stream s(STD_ERROR_HANDLE);
  return s;
}

}  // namespace

void writeOut(std::string_view text) { out().write(text); }
void writeErr(std::string_view text) { err().write(text); }

}  // namespace navtap::platform
