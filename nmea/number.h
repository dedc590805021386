// Number fields: decimal, hexadecimal with a binary exponent, NaN and infinities.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace navtap::nmea {

namespace detail {

// Plain decimals of up to 15 digits (ddmm.mmmmm, 0.79, 545.4) without sign or exponent: the
// digits as an integer are exact in a double, and so is 10^k for k <= 22, so one correctly
// rounded division gives the nearest double, the same that from_chars gives. Gives false for
// other texts.
inline bool fastDecimal(std::string_view body, double& value) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::uint64_t mantissa = 0;
  std::size_t digits = 0;
  std::size_t point = body.size();
  for (std::size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      ++digits;
    } else if (c == '.' && point == body.size()) {
      point = i;
    } else {
      return false;
    }
  }
  if (digits == 0 || digits > 15) return false;
  std::size_t fraction = point == body.size() ? 0 : body.size() - point - 1;
  value = static_cast<double>(mantissa) / kPowers[fraction];
  return true;
}

// parseNumber for every text that fastDecimal does not take.
std::optional<double> parseOtherNumber(std::string_view text);

}  // namespace detail

// The nearest double for the whole text, or nothing when the text is not a number or its value
// is too large for a double (an underflow gives the nearest double, down to zero). The text is
// not empty: an empty field is the caller's 0.
//
// Inline for the plain decimals that most fields hold, so that their value reaches the record
// without passing through a returned optional (which g++ returns through the stack: a byte
// store, then a wider load that has to wait for it).
inline std::optional<double> parseNumber(std::string_view text) {
  std::string_view body = text;
  const bool negative = !body.empty() && body[0] == '-';
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  if (double value; detail::fastDecimal(body, value)) return negative ? -value : value;
  return detail::parseOtherNumber(text);
}

}  // namespace navtap::nmea
