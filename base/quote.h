// The double-quoted literal in which option error messages show a value.
#pragma once

#include <string>
#include <string_view>

namespace navtap {

// text between double quotes, byte for byte where it is printable UTF-8 (non-ASCII letters
// included), with a backslash before " and \. Everything else is escaped: \a \b \f \n \r \t \v
// for those controls; \x and two lower-case hex digits for other controls below U+0020, for
// U+007F and for each byte that does not begin a valid UTF-8 sequence; \u and four (\U and
// eight) lower-case hex digits for any other unprintable character, such as U+0085 or U+00A0.
std::string quote(std::string_view text);

}  // namespace navtap
