// UTF-8 to UTF-16 for the Windows console: every valid sequence as its code point, every byte
// that is not part of one as one U+FFFD.
#include "app/utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct Utf16Case {
  std::string_view text;
  std::u16string want;
};

TEST(Utf16, FromUtf8WithOneReplacementPerBadByte) {
  using namespace std::string_literals;
  using namespace std::string_view_literals;
  const Utf16Case cases[] = {
      {"", u""},
      {"$GPGGA,123519*47", u"$GPGGA,123519*47"},
      {"a\0b\r"sv, u"a\0b\r"s},
      {"caf\xc3\xa9 \xe2\x82\xac", u"caf\u00e9 \u20ac"},
      {"\xef\xbf\xbd", u"\ufffd"},            // U+FFFD itself
      {"\xf0\x9f\x9b\xb0", u"\xd83d\xdef0"},  // beyond the BMP: a surrogate pair
      {"\xf4\x8f\xbf\xbf", u"\xdbff\xdfff"},  // U+10FFFF, the last code point
      {"\xff", u"\ufffd"},
      {"48\xff"
       "00",
       u"48\ufffd00"},
      {"\x80\xbf", u"\ufffd\ufffd"},  // stray continuation bytes
      {"\xc3", u"\ufffd"},            // cut short at the end
      {"\xc3(", u"\ufffd("},          // cut short by another character
      {"\xe2\x82", u"\ufffd\ufffd"},
      {"\xf0\x9f\x9b", u"\ufffd\ufffd\ufffd"},
      {"\xc0\xaf", u"\ufffd\ufffd"},                      // overlong
      {"\xe0\x80\xaf", u"\ufffd\ufffd\ufffd"},            // overlong
      {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},            // a surrogate's encoding
      {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},  // beyond U+10FFFF
      {"\xf8\x88\x80\x80\x80", u"\ufffd\ufffd\ufffd\ufffd\ufffd"},
      {"$GPTXT,\x80\xff\xc3(\xed\xa0\x80*00", u"$GPTXT,\ufffd\ufffd\ufffd(\ufffd\ufffd\ufffd*00"},
  };
  for (const Utf16Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    std::u16string out;
    navtap::app::appendUtf16(c.text, out);
    EXPECT_EQ(out, c.want);
  }
}

TEST(Utf16, AppendsToWhatIsThere) {
  std::u16string out = u"x";
  navtap::app::appendUtf16("\xc3\xa9", out);
  navtap::app::appendUtf16("\xff", out);
  EXPECT_EQ(out, u"x\u00e9\ufffd");
}

}  // namespace
