// The little of Unicode the parser needs: code points of UTF-8 text, and white space.
#pragma once

#include <cstddef>
#include <string_view>

namespace navtap::nmea {

// A code point read from UTF-8 text and the number of bytes it took.
struct Rune {
  char32_t value = 0;
  std::size_t length = 0;
};

// The code point that text begins with. A byte that does not start a valid UTF-8 sequence
// (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short) gives U+FFFD with
// length 1, so a caller always advances. Empty text gives length 0.
Rune decodeRune(std::string_view text);

// Whether c has the Unicode White_Space property (U+0009 to U+000D, space, U+0085, U+00A0,
// U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool isSpace(char32_t c);

// The byte length of the white-space character that text begins with, or 0 when it does not
// begin with one (space, \t \n \v \f \r, U+0085, U+00A0 and the other White_Space characters).
std::size_t leadingSpaceLength(std::string_view text);
// The same for the character that text ends with.
std::size_t trailingSpaceLength(std::string_view text);

// text without leading and trailing white space.
std::string_view trimSpace(std::string_view text);

}  // namespace navtap::nmea
