#include <algorithm>
#include <string>

#include "platform/output.h"
#include "platform/system_error.h"
#include "platform/win32/utf16.h"
#include "platform/win32/windows_api.h"

namespace navtap::platform {
namespace {

navtap::Error errorFor(DWORD code) {
  return navtap::Error{systemErrorText(static_cast<long>(code))};
}

// Writes all of text with put(data, count, &written), a call of WriteFile's shape, in pieces
// that a DWORD counts. A call that succeeds and takes nothing would be tried for ever: it fails.
template <class Char, class Put>
navtap::Result<void> writeAll(std::basic_string_view<Char> text, Put put) {
  while (!text.empty()) {
    DWORD written = 0;
    const auto count = static_cast<DWORD>(std::min<std::size_t>(text.size(), 0x40000000));
    if (!put(text.data(), count, &written)) return errorFor(::GetLastError());
    if (written == 0) return errorFor(ERROR_WRITE_FAULT);
    text.remove_prefix(written);
  }
  return {};
}

}  // namespace

navtap::Result<void> write(Stream stream, std::string_view text) {
  // Looked at on each write: the companion programs write a few times a read, not once a line.
  HANDLE h = ::GetStdHandle(stream == Stream::kOut ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return errorFor(ERROR_INVALID_HANDLE);
  DWORD mode = 0;
  if (::GetConsoleMode(h, &mode) == 0) {
    return writeAll(text, [h](const char* data, DWORD count, DWORD* written) {
      return ::WriteFile(h, data, count, written, nullptr) != 0;
    });
  }
  std::wstring wide;
  appendUtf16(text, wide);
  return writeAll(std::wstring_view(wide), [h](const wchar_t* data, DWORD count, DWORD* written) {
    return ::WriteConsoleW(h, data, count, written, nullptr) != 0;
  });
}

}  // namespace navtap::platform
