// The little of Unicode the parser needs: white space in UTF-8 text.
#pragma once

#include <cstddef>
#include <string_view>

namespace nmea {

// The byte length of the white-space character that text begins with, or 0 when it does not
// begin with one (space, \t \n \v \f \r, U+0085, U+00A0 and the other White_Space characters).
std::size_t leadingSpaceLength(std::string_view text);
// The same for the character that text ends with.
std::size_t trailingSpaceLength(std::string_view text);

// text without leading and trailing white space.
std::string_view trimSpace(std::string_view text);

}  // namespace nmea
