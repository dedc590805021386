// A reference for the one conversion that has no full reading of its own behind its plain form:
// a time, read digit by digit. For tests/conversions_test.cpp and fuzz/fuzz_fields.cpp.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "navtap/nmea/values.h"

namespace test {

// Six digits and an optional fraction; the millisecond rounded half up on the decimal digits.
inline std::optional<navtap::nmea::Time> referenceTime(std::string_view text) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.size() < 6) return std::nullopt;
  for (std::size_t i = 0; i < 6; ++i) {
    if (!isDigit(text[i])) return std::nullopt;
  }
  std::string_view fraction;
  if (text.size() > 6) {
    if (text[6] != '.') return std::nullopt;
    fraction = text.substr(7);
    for (char c : fraction) {
      if (!isDigit(c)) return std::nullopt;
    }
  }
  auto two = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  int millisecond = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    millisecond = millisecond * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  }
  if (fraction.size() > 3 && fraction[3] >= '5') ++millisecond;
  return navtap::nmea::Time{two(0), two(2), two(4), millisecond};
}

}  // namespace test
