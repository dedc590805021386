// The Windows side's one UTF-16 conversion. UTF-8 to UTF-16: every valid sequence as its code
// point, every byte that is not part of one as one U+FFFD. UTF-16 to UTF-8: every pair of
// surrogates as its code point, every surrogate without its partner as one U+FFFD.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/win32/utf16.h"

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

TEST(Utf16, FromUtf8WithOneReplacementPerBadByte) {
  struct Utf16Case {
    std::string_view text;
    std::wstring want;
  };
  const Utf16Case cases[] = {
      {"", L""},
      {"$GPGGA,123519*47", L"$GPGGA,123519*47"},
      {"a\0b\r"sv, L"a\0b\r"s},
      {"caf\xc3\xa9 \xe2\x82\xac", L"caf\u00e9 \u20ac"},
      {"\\\\.\\COM\xc3\xa9", L"\\\\.\\COM\u00e9"},
      {"\xef\xbf\xbd", L"\ufffd"},            // U+FFFD itself
      {"\xf0\x9f\x9b\xb0", L"\xd83d\xdef0"},  // beyond the BMP: a surrogate pair
      {"\xf4\x8f\xbf\xbf", L"\xdbff\xdfff"},  // U+10FFFF, the last code point
      {"\xff", L"\ufffd"},
      {"48\xff"
       "00",
       L"48\ufffd00"},
      {"\x80\xbf", L"\ufffd\ufffd"},  // stray continuation bytes
      {"\xc3", L"\ufffd"},            // cut short at the end
      {"\xc3(", L"\ufffd("},          // cut short by another character
      {"\xe2\x82", L"\ufffd\ufffd"},
      {"\xf0\x9f\x9b", L"\ufffd\ufffd\ufffd"},
      {"\xc0\xaf", L"\ufffd\ufffd"},                      // overlong
      {"\xe0\x80\xaf", L"\ufffd\ufffd\ufffd"},            // overlong
      {"\xed\xa0\x80", L"\ufffd\ufffd\ufffd"},            // a surrogate's encoding
      {"\xf4\x90\x80\x80", L"\ufffd\ufffd\ufffd\ufffd"},  // beyond U+10FFFF
      {"\xf8\x88\x80\x80\x80", L"\ufffd\ufffd\ufffd\ufffd\ufffd"},
      {"$GPTXT,\x80\xff\xc3(\xed\xa0\x80*00", L"$GPTXT,\ufffd\ufffd\ufffd(\ufffd\ufffd\ufffd*00"},
  };
  for (const Utf16Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    std::wstring out;
    navtap::platform::appendUtf16(c.text, out);
    EXPECT_EQ(out, c.want);
  }
}

TEST(Utf16, AppendsToWhatIsThere) {
  std::wstring out = L"x";
  navtap::platform::appendUtf16("\xc3\xa9", out);
  navtap::platform::appendUtf16("\xff", out);
  EXPECT_EQ(out, L"x\u00e9\ufffd");
}

TEST(Utf16, ToUtf8WithOneReplacementPerLoneSurrogate) {
  struct Utf8Case {
    const char* text;
    std::wstring wide;
    std::string want;
  };
  const Utf8Case cases[] = {
      {"empty", L"", ""},
      {"ASCII, NUL and CR kept", L"COM3 a\0b\r"s, "COM3 a\0b\r"s},
      {"two and three bytes", L"Zugriff \u00fc \u20ac", "Zugriff \xc3\xbc \xe2\x82\xac"},
      {"U+FFFD itself", L"\ufffd", "\xef\xbf\xbd"},
      {"a pair", L"\xd83d\xdef0", "\xf0\x9f\x9b\xb0"},
      {"the last pair", L"\xdbff\xdfff", "\xf4\x8f\xbf\xbf"},
      {"a high surrogate at the end", L"a\xd83d", "a\xef\xbf\xbd"},
      {"a high surrogate before a letter",
       L"\xd83d"
       L"b",
       "\xef\xbf\xbd"
       "b"},
      {"a low surrogate alone",
       L"\xdef0"
       L"c",
       "\xef\xbf\xbd"
       "c"},
      {"two high surrogates, then a pair", L"\xd83d\xd83d\xdef0", "\xef\xbf\xbd\xf0\x9f\x9b\xb0"},
      {"low before high: two lone ones", L"\xdef0\xd83d", "\xef\xbf\xbd\xef\xbf\xbd"},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(navtap::platform::utf8(c.wide), c.want);
  }
}

}  // namespace
