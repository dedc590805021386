// navtap-check's names on Windows: the wildcard match it applies to what the system finds, and
// the path it opens for a name of any length.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/windows_api.h"
#include "tools/check/names.h"

namespace {

TEST(CheckNames, WildcardMatch) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* name;
    bool match;
  };
  const Case cases[] = {
      {L"*.nmea", L"track.nmea", true},
      {L"*.nmea", L"TRACK.NMEA", true},  // regardless of case, as Windows compares names
      {L"*.nmea", L"track.nmea.gz", false},
      {L"*.nme", L"track.nmea", false},  // what the short name TRACK~1.NME would let through
      {L"*", L"anything", true},
      {L"*", L"", true},
      {L"day?.nmea", L"day1.nmea", true},
      {L"day?.nmea", L"day.nmea", false},
      {L"day?.nmea", L"day12.nmea", false},
      {L"*a*a*", L"banana", true},
      {L"*a*b", L"aaaa", false},
      {L"\u00c4*.nmea", L"\u00e4rla.nmea", true},  // letters beyond ASCII too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.pattern) + L" " + c.name));
    EXPECT_EQ(navtap::check::wildcardMatch(c.pattern, c.name), c.match);
  }
}

std::wstring currentDirectory() {
  std::wstring dir(32768, L'\0');
  dir.resize(::GetCurrentDirectoryW(static_cast<DWORD>(dir.size()), dir.data()));
  if (!dir.empty() && dir.back() != L'\\') dir += L'\\';
  return dir;
}

TEST(CheckNames, ExtendedPath) {
  const std::wstring here = L"\\\\?\\" + currentDirectory();
  struct Case {
    std::wstring name, want;
  };
  const Case cases[] = {
      {L"a.nmea", here + L"a.nmea"},
      {L"logs/day 1/a.nmea", here + L"logs\\day 1\\a.nmea"},
      {L"logs\\old\\..\\a.nmea", here + L"logs\\a.nmea"},
      {L"C:/data/./x/../a.nmea", L"\\\\?\\C:\\data\\a.nmea"},
      {L"\\\\server\\share\\a.nmea", L"\\\\?\\UNC\\server\\share\\a.nmea"},
      {L"//server/share/logs/a.nmea", L"\\\\?\\UNC\\server\\share\\logs\\a.nmea"},
      {L"\\\\?\\C:\\data\\..\\a.nmea", L"\\\\?\\C:\\data\\..\\a.nmea"},  // taken as it is
      {L"\\\\.\\COM3", L"\\\\.\\COM3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    EXPECT_EQ(navtap::check::extendedPath(c.name), c.want);
  }
  // Longer than the 260 characters that a path without the prefix may have.
  const std::wstring deep = std::wstring(120, L'd') + L"\\" + std::wstring(120, L'e') + L"\\" +
                            std::wstring(120, L'f') + L".nmea";
  EXPECT_EQ(navtap::check::extendedPath(deep), here + deep);
}

}  // namespace
