// The little of Unicode the parser needs beyond decoding UTF-8 (base/utf8.h): white space.
#pragma once

#include <cstddef>
#include <string_view>

namespace navtap::nmea {

// Whether c has the Unicode White_Space property (U+0009 to U+000D, space, U+0085, U+00A0,
// U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool isSpace(char32_t c);

// The byte length of the white-space character that text begins with, or 0 when it does not
// begin with one (space, \t \n \v \f \r, U+0085, U+00A0 and the other White_Space characters).
std::size_t leadingSpaceLength(std::string_view text);
// The same for the character that text ends with.
std::size_t trailingSpaceLength(std::string_view text);

// trimSpace for a text that starts or ends with a byte that may be white space.
std::string_view trimSpaceSlowly(std::string_view text);

// text without leading and trailing white space. Inline for the usual line, which starts and ends
// with a byte that no white space begins or ends with: no ASCII byte above the space is one.
inline std::string_view trimSpace(std::string_view text) {
  auto plain = [](char c) { return c > ' ' && static_cast<unsigned char>(c) < 0x80; };
  if (!text.empty() && plain(text.front()) && plain(text.back())) return text;
  return trimSpaceSlowly(text);
}

}  // namespace navtap::nmea
