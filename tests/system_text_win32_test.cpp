// The system error text against the system itself: what FormatMessageW gives for a code, in US
// English, its line end trimmed, and the fallback for a code the system has no text for.
#include <gtest/gtest.h>

#include <string>

#include "platform/system_error.h"
#include "platform/win32/windows_api.h"

namespace {

// FormatMessageW's own answer, trimmed, as UTF-8; empty when it has none.
std::string systemsText(DWORD code) {
  wchar_t text[2048];
  DWORD n =
      ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                       MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text, 2048, nullptr);
  if (n == 0)
    n = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                         0, text, 2048, nullptr);
  while (n > 0 && (text[n - 1] == L'\r' || text[n - 1] == L'\n')) --n;
  char utf8[8192];
  int size = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), utf8, sizeof utf8,
                                   nullptr, nullptr);
  return std::string(utf8, static_cast<std::size_t>(size));
}

TEST(SystemErrorText, IsTheSystemsOwnMessage) {
  for (DWORD code :
       {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_INVALID_HANDLE,
        ERROR_GEN_FAILURE, ERROR_INVALID_PARAMETER, ERROR_BROKEN_PIPE, ERROR_OPERATION_ABORTED}) {
    SCOPED_TRACE(code);
    const std::string want = systemsText(code);
    ASSERT_FALSE(want.empty()) << "the system has a text for it";
    const std::string text = navtap::platform::systemErrorText(static_cast<long>(code));
    EXPECT_EQ(text, want);
    EXPECT_NE(text.back(), '\n');
    EXPECT_NE(text.back(), '\r');
  }
}

TEST(SystemErrorText, CodeWithoutTextIsShownAsANumber) {
  for (DWORD code : {0xDEADu, 0x20000001u}) {
    SCOPED_TRACE(code);
    ASSERT_EQ(systemsText(code), "") << "the system has a text after all";
    EXPECT_EQ(navtap::platform::systemErrorText(static_cast<long>(code)),
              "winapi error #" + std::to_string(code));
  }
}

}  // namespace
