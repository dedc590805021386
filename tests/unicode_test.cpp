// UTF-8 decoding and encoding, and white space in UTF-8 text.
#include "nmea/scan/unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/utf8.h"

namespace {

struct SpaceCase {
  std::string_view text;
  std::size_t leading;
  std::size_t trailing;
};

TEST(Unicode, SpaceLength) {
  const SpaceCase cases[] = {
      {"", 0, 0},
      {"a", 0, 0},
      {" ", 1, 1},
      {"\t", 1, 1},
      {"\n", 1, 1},
      {"\v", 1, 1},
      {"\f", 1, 1},
      {"\r", 1, 1},
      {"\x1C", 0, 0},          // file separator: not White_Space
      {"\xC2\x85", 2, 2},      // next line
      {"\xC2\xA0", 2, 2},      // no-break space
      {"\xE1\x9A\x80", 3, 3},  // ogham space mark
      {"\xE2\x80\x80", 3, 3},  // en quad
      {"\xE2\x80\x8A", 3, 3},  // hair space
      {"\xE2\x80\x8B", 0, 0},  // zero width space: not White_Space
      {"\xE2\x80\xA8", 3, 3},  // line separator
      {"\xE2\x80\xA9", 3, 3},  // paragraph separator
      {"\xE2\x80\xAF", 3, 3},  // narrow no-break space
      {"\xE2\x81\x9F", 3, 3},  // medium mathematical space
      {"\xE3\x80\x80", 3, 3},  // ideographic space
      {"\xEF\xBB\xBF", 0, 0},  // byte order mark
      {" a\xC2\xA0", 1, 2},
      {"\xE3\x80\x80x ", 3, 1},
      // invalid bytes are not space
      {"\xC2", 0, 0},
      {"\x85", 0, 0},
      {"\xA0", 0, 0},
      {"\xE3\x80", 0, 0},
      {"\xC0\xA0", 0, 0},      // overlong space
      {"\xE0\x80\xA0", 0, 0},  // overlong space
      {"\xC2\xA0\xA0", 2, 0},  // a stray continuation byte at the end
      {"a\x80\x80\x80\x80", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(navtap::nmea::leadingSpaceLength(c.text), c.leading);
    EXPECT_EQ(navtap::nmea::trailingSpaceLength(c.text), c.trailing);
  }
}

TEST(Unicode, TrimSpace) {
  struct Case {
    std::string_view text;
    std::string_view want;
  };
  const Case cases[] = {
      {"", ""},
      {"x", "x"},
      {" \t\xE3\x80\x80x y\xC2\xA0\n", "x y"},
      {" \xC2\x85 \xE2\x80\xA9 ", ""},
      {"\xC2x\xC2", "\xC2x\xC2"},
      {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(navtap::nmea::trimSpace(c.text), c.want);
  }
}

TEST(Unicode, DecodeRune) {
  struct Case {
    std::string_view text;
    char32_t value;
    std::size_t length;
  };
  const Case cases[] = {
      {"", 0, 0},
      {"A", U'A', 1},
      {"\xC2\xB0", U'\u00B0', 2},
      {"\xE2\x82\xAC", U'\u20AC', 3},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
      {"\xF4\x90\x80\x80", U'\uFFFD', 1},  // beyond U+10FFFF
      {"\xED\xA0\x80", U'\uFFFD', 1},      // a surrogate
      {"\xC1\xBF", U'\uFFFD', 1},          // overlong
      {"\xF0\x8F\xBF\xBF", U'\uFFFD', 1},  // overlong
      {"\x80", U'\uFFFD', 1},
      {"\xC2", U'\uFFFD', 1},
      {"\xE2\x82", U'\uFFFD', 1},
      {"\xE2\x82x", U'\uFFFD', 1},
      {"\xFF", U'\uFFFD', 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    const navtap::base::Rune rune = navtap::base::decodeRune(c.text);
    EXPECT_EQ(rune.value, c.value);
    EXPECT_EQ(rune.length, c.length);
  }
}

// Encoding and decoding agree at every boundary of the sequence lengths.
TEST(Unicode, AppendUtf8RoundTrips) {
  struct Case {
    char32_t value;
    std::size_t length;
  };
  const Case cases[] = {{0, 1},      {0x7F, 1},   {0x80, 2},    {0x7FF, 2},   {0x800, 3},
                        {0xFFFD, 3}, {0xFFFF, 3}, {0x10000, 4}, {0x1F600, 4}, {0x10FFFF, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.value));
    std::string bytes;
    navtap::base::appendUtf8(bytes, c.value);
    ASSERT_EQ(bytes.size(), c.length);
    const navtap::base::Rune rune = navtap::base::decodeRune(bytes);
    EXPECT_EQ(rune.value, c.value);
    EXPECT_EQ(rune.length, c.length);
    EXPECT_FALSE(navtap::base::isInvalidByte(rune));
  }
  EXPECT_TRUE(navtap::base::isInvalidByte(navtap::base::decodeRune("\x80")));
}

}  // namespace
