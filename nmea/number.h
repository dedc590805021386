// Number fields: decimal, hexadecimal with a binary exponent, NaN and infinities.
#pragma once

#include <optional>
#include <string_view>

namespace navtap::nmea {

// The nearest double for the whole text, or nothing when the text is not a number or its value
// is too large for a double (an underflow gives the nearest double, down to zero). The text is
// not empty: an empty field is the caller's 0.
std::optional<double> parseNumber(std::string_view text);

}  // namespace navtap::nmea
