// Time (hhmmss[.s...]) and date (ddmmyy) fields.
//
// toTime and toDate are the conversions of the two kinds. The six digits are read as one word:
// checked all at once, and paired into the three two-digit numbers with one multiply.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "navtap/nmea/values.h"
#include "nmea/fields/number.h"

namespace navtap::nmea {

namespace detail {

// The word reads take a field's first byte as a word's lowest.
static_assert(std::endian::native == std::endian::little,
              "the six-digit reads assume little-endian");

// Bytes 0 to 5 of text, which has at least six, as the low six bytes of a word (byte 0 lowest).
inline std::uint64_t sixBytes(const char* text) {
  std::uint64_t word = 0;
  std::memcpy(&word, text, 6);
  return word;
}

// Whether all six low bytes of word are decimal digits: each byte's high half is 3, and stays 3
// after adding 6 (which no byte from '0' to '9' carries out of, and no byte '0' to '?' carries
// into the next).
inline bool sixDigits(std::uint64_t word) {
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0;
  constexpr std::uint64_t kThrees = 0x303030303030;
  constexpr std::uint64_t kSixes = 0x060606060606;
  return (word & kHigh) == kThrees && ((word + kSixes) & kHigh) == kThrees;
}

// The three two-digit numbers of six digit bytes, in bytes 0, 2 and 4 of the result: each pair's
// first digit times 10 plus its second, at most 99, so no byte carries into the next.
inline std::uint64_t digitPairs(std::uint64_t word) {
  const std::uint64_t values = word - 0x303030303030;
  return (values * 10 + (values >> 8)) & 0x00FF00FF00FF;
}

// A date whose pairs are not all digits: each may be a sign and one digit ("+1", "-2").
bool signedDate(std::string_view text, Date& value);

// The plain date: six digits.
[[gnu::always_inline]] inline bool plainDate(std::string_view text, Date& value) {
  if (text.size() != 6) return false;
  const std::uint64_t word = sixBytes(text.data());
  if (!sixDigits(word)) return false;
  const std::uint64_t pairs = digitPairs(word);
  value.day = static_cast<int>(pairs & 0xFF);
  value.month = static_cast<int>(pairs >> 16 & 0xFF);
  value.year = static_cast<int>(pairs >> 32 & 0xFF);
  return true;
}

}  // namespace detail

// Six digits, then nothing or a point and any number of digits. No part is range-checked. The
// millisecond is the fraction times 1000 rounded half up on the decimal digits, so that no binary
// rounding can move a tie: the first three, plus one when the fourth is 5 or more (from .9995
// on, 1000; the second is left as it is).
[[gnu::always_inline]] inline bool toTime(std::string_view text, Time& value) {
  using detail::digit;
  const std::size_t size = text.size();
  if (size < 6) return false;
  const char* p = text.data();
  const std::uint64_t word = detail::sixBytes(p);
  if (!detail::sixDigits(word)) return false;
  unsigned millisecond = 0;
  if (size > 6) {
    if (p[6] != '.') return false;
    // The fraction's first three digits, then the scale that makes them thousandths.
    static constexpr unsigned kScale[] = {0, 100, 10, 1};
    const std::size_t kept = size - 7 < 3 ? size - 7 : 3;
    for (std::size_t i = 7; i < 7 + kept; ++i) {
      const unsigned d = digit(p[i]);
      if (d > 9) return false;
      millisecond = millisecond * 10 + d;
    }
    millisecond *= kScale[kept];
    if (size > 10) {
      const unsigned fourth = digit(p[10]);
      if (fourth > 9) return false;
      millisecond += fourth >= 5;
      for (std::size_t i = 11; i < size; ++i) {
        if (digit(p[i]) > 9) return false;
      }
    }
  }
  const std::uint64_t pairs = detail::digitPairs(word);
  value.hour = static_cast<int>(pairs & 0xFF);
  value.minute = static_cast<int>(pairs >> 16 & 0xFF);
  value.second = static_cast<int>(pairs >> 32 & 0xFF);
  value.millisecond = static_cast<int>(millisecond);
  return true;
}

// Three two-character integers: two digits each, as nearly every date has them, or a sign and
// one digit.
[[gnu::always_inline]] inline bool toDate(std::string_view text, Date& value) {
  return detail::plainDate(text, value) || (text.size() == 6 && detail::signedDate(text, value));
}

// The same as values, or nothing.
inline std::optional<Time> parseTime(std::string_view text) {
  Time value;
  if (!toTime(text, value)) return std::nullopt;
  return value;
}
inline std::optional<Date> parseDate(std::string_view text) {
  Date value;
  if (!toDate(text, value)) return std::nullopt;
  return value;
}

}  // namespace navtap::nmea
