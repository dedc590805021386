// Signed 64-bit decimal integers as NMEA fields and tag blocks write them.
//
// toInteger is the one conversion of the kind: the one to three digits of the usual fields (a
// count, a satellite number, an elevation, an azimuth, an SNR) first, then a sign and up to 18
// digits, which cannot overflow, and only then longer texts through std::from_chars.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "nmea/fields/number.h"

namespace navtap::nmea {

namespace detail {

// 19 digits or more, with an optional sign: the range is std::from_chars's to check.
bool longInteger(std::string_view text, std::int64_t& value);

// The plain integer: a sign and up to 18 digits, which cannot overflow.
[[gnu::always_inline]] inline bool plainInteger(std::string_view text, std::int64_t& value) {
  const char* p = text.data();
  const std::size_t size = text.size();
  // By size in the order of how often each occurs.
  if (size == 2) {
    const unsigned d0 = digit(p[0]), d1 = digit(p[1]);
    if (d0 <= 9 && d1 <= 9) {
      value = d0 * 10 + d1;
      return true;
    }
  } else if (size == 3) {
    const unsigned d0 = digit(p[0]), d1 = digit(p[1]), d2 = digit(p[2]);
    if (d0 <= 9 && d1 <= 9 && d2 <= 9) {
      value = d0 * 100 + d1 * 10 + d2;
      return true;
    }
  } else if (size == 1) {
    const unsigned d0 = digit(p[0]);
    if (d0 > 9) return false;
    value = d0;
    return true;
  }
  const char* const end = p + size;
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  const std::size_t digits = static_cast<std::size_t>(end - p);
  if (digits - 1 >= 18) return false;  // none, or more than 18
  std::int64_t v = 0;
  for (; p != end; ++p) {
    const unsigned d = digit(*p);
    if (d > 9) return false;
    v = v * 10 + d;
  }
  value = negative ? -v : v;
  return true;
}

}  // namespace detail

// An optional + or - and one or more ASCII digits, nothing else, within the signed 64-bit range;
// leading zeros are fine. False for any other text, the empty one included.
[[gnu::always_inline]] inline bool toInteger(std::string_view text, std::int64_t& value) {
  return detail::plainInteger(text, value) || detail::longInteger(text, value);
}

// The same as a value, or nothing.
inline std::optional<std::int64_t> parseInteger(std::string_view text) {
  std::int64_t value;
  if (!toInteger(text, value)) return std::nullopt;
  return value;
}

}  // namespace navtap::nmea
