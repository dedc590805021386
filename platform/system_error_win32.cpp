// The system's message for an error code on Windows. FormatMessageW is reached through
// NAVTAP_SYSTEM, so that the serial seam tests can stand in for it.
#include <string>

#include "platform/system_call.h"
#include "platform/system_error.h"
#include "platform/win32/utf16.h"
#include "platform/win32/windows_api.h"

namespace navtap::platform {

std::string systemErrorText(long code) {
  // US English where the system has the text, else its default language. The buffer is as large
  // as FormatMessageW allows (64 KiB), so no message is too long for it.
  constexpr DWORD kFlags =
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY | FORMAT_MESSAGE_IGNORE_INSERTS;
  constexpr DWORD kLanguages[] = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 0};
  constexpr DWORD kRoom = 0x7FFF;  // characters
  std::wstring text(kRoom, L'\0');
  for (DWORD language : kLanguages) {
    DWORD n = NAVTAP_SYSTEM(FormatMessageW(kFlags, nullptr, static_cast<DWORD>(code), language,
                                           text.data(), kRoom, nullptr));
    if (n == 0) continue;
    while (n > 0 && (text[n - 1] == L'\r' || text[n - 1] == L'\n')) --n;
    return utf8(std::wstring_view(text.data(), n));
  }
  return "winapi error #" + std::to_string(static_cast<DWORD>(code));
}

}  // namespace navtap::platform
