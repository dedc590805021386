// Number fields: decimal, hexadecimal with a binary exponent, NaN and infinities.
//
// toNumber is the one conversion of the kind. Its first step takes the plain decimal that nearly
// every field holds (4807.03812, 0.79, -34.2: a sign, at most 15 digits and one point); every
// other text goes on to the full grammar (exponents, underscores between digits, hexadecimal,
// NaN and infinities) and std::from_chars.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace navtap::nmea {

namespace detail {

// The value of a decimal digit, or a number above 9 for any other byte.
inline unsigned digit(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - 48u; }

// Digits with at most one point among them, 1 to 15 digits in all, no sign. The digits as an
// integer are exact in a double, and so is 10^k for k <= 15, so one correctly rounded division
// gives the nearest double to the decimal, as std::from_chars does. No load reads outside the
// text.
[[gnu::always_inline]] inline bool unsignedPlainDecimal(const char* p, const char* end,
                                                        double& value) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t digits = static_cast<std::size_t>(end - p);
  std::uint64_t mantissa = 0;  // wraps for more than 19 digits, which are refused below
  unsigned d;
  while (p != end && (d = digit(*p)) <= 9) {
    mantissa = mantissa * 10 + d;
    ++p;
  }
  std::size_t fraction = 0;
  if (p != end) {
    if (*p != '.') return false;
    const char* const fractionStart = ++p;
    while (p != end && (d = digit(*p)) <= 9) {
      mantissa = mantissa * 10 + d;
      ++p;
    }
    if (p != end) return false;
    fraction = static_cast<std::size_t>(end - fractionStart);
    digits -= 1;  // the point
  }
  if (digits - 1 >= 15) return false;  // none, or more than 15
  value = static_cast<double>(mantissa) / kPowers[fraction];
  return true;
}

// The plain decimal with an optional sign: -0.0 gives -0.
[[gnu::always_inline]] inline bool plainDecimal(std::string_view text, double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  if (!unsignedPlainDecimal(p, end, value)) return false;
  if (negative) value = -value;
  return true;
}

// Every form but the plain decimal's.
bool otherNumberForms(std::string_view text, double& value);

}  // namespace detail

// The nearest double for the whole text into value; false when the text is not a number or its
// value is too large for a double (an underflow gives the nearest double, down to zero). The
// text is not empty: an empty field is the caller's no value.
[[gnu::always_inline]] inline bool toNumber(std::string_view text, double& value) {
  return detail::plainDecimal(text, value) || detail::otherNumberForms(text, value);
}

// The same as a value, or nothing.
inline std::optional<double> parseNumber(std::string_view text) {
  double value;
  if (!toNumber(text, value)) return std::nullopt;
  return value;
}

}  // namespace navtap::nmea
