// The built-in decoders' fast path: conversions of the plain forms that nearly every field of
// the usual sentences holds, each giving true and its value, or false for any other text.
//
//   plain decimal   4807.03812, 0.79, -34.2       (at most 15 digits, no exponent, no underscore)
//   integer         7, 045, -5                    (at most 18 digits)
//   time            hhmmss, hhmmss.s...           (a point followed by at least one digit)
//   date            ddmmyy                        (six digits)
//   coordinate      ddmm.mmmm / dddmm.mmmm N/S/E/W, in range (no sign)
//   letter          one letter of an enumeration or of a character set
//
// A decoder (layout::decode, decodeGsa, decodeGsv, decodeRmc) first reads its fields with these
// straight into the record that emplace made, and at the first field that is not of its plain
// form, or a missing field, resets the record and decodes again through FieldReader, whose
// result is then the only one. So a sentence decodes to the same record or error either way as
// long as each conversion here gives, for every text it takes, exactly what the FieldReader read
// gives (tests/plain_fields_test.cpp compares them on tables of edge cases, on generated texts,
// and whole decodes on the corpus and on mutated lines).
//
// Why there are two paths. The FieldReader returns each value as a std::optional, checks on every
// read that no error is kept and that the field exists, and keeps the first error. g++ returns a
// small optional through the stack with two stores (value and flag), and the caller copies it
// with one 16-byte load that cannot be forwarded from them and waits some 20 cycles; keeping the
// reader fast took inline copies of its conversions in the public header and a store() helper in
// some decoders. Here a value goes from the field to its record member with no optional in
// between, no error state and no call (decimal() is always inlined: g++ would otherwise call it
// where field() takes it as a function, some 30 instructions a GGA line), the field count is
// checked once per table, and each conversion handles only the form it names. The cost: a second,
// smaller implementation of each plain form, held to the checked one by the tests above and by
// fuzz/fuzz_fields.cpp, and a sentence with a field that is not plain is read twice.
//
// What it buys, in instructions per line under callgrind (scripts/bench's per-type rows; here
// the decoder alone, inclusive, Release with g++ 12, over bench/gen_corpus --seed 1): GGA 1214 ->
// 671, GSA 704 -> 406, GSV 693 -> 462, RMC 1338 -> 676, VTG 532 -> 294, GLL 751 -> 421, ZDA
// 583 -> 298; the whole parse_file 1703 -> 1364. bench/micro_bench.cpp's parseLine cases time
// the same lines.
//
// No load reads outside the field's view (a field may end at the end of a page).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "navtap/nmea/values.h"

namespace navtap::nmea::plain {

// The word loads below take a field's first byte as a word's lowest.
static_assert(std::endian::native == std::endian::little, "the plain reads assume little-endian");

// Gives member, an empty optional of a record just made, the value v: a new optional made in its
// place (the old one has no destructor to run), two stores, where an assignment would first test
// whether the member holds a value.
template <class T, class V>
inline void fill(std::optional<T>& member, V v) {
  static_assert(std::is_trivially_destructible_v<std::optional<T>>);
  std::construct_at(&member, static_cast<T>(v));
}

// The value of a decimal digit, or a number above 9 for any other byte.
inline unsigned digit(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - 48u; }

// A set of ASCII characters as a mask of 128 bits: whether c is in it takes a shift and a test,
// where a loop over the letters takes a compare for each.
struct LetterSet {
  std::uint64_t bits[2] = {0, 0};

  static constexpr LetterSet of(std::string_view letters) {
    LetterSet set;
    for (char c : letters) {
      const unsigned at = static_cast<unsigned char>(c);
      if (at >= 128) throw "a letter set holds ASCII characters only";
      set.bits[at >> 6] |= std::uint64_t{1} << (at & 63);
    }
    return set;
  }
  bool has(char c) const {
    const unsigned at = static_cast<unsigned char>(c);
    return at < 128 && (bits[at >> 6] >> (at & 63) & 1) != 0;
  }
};

// Digits with at most one point among them, 1 to 15 digits in all, no sign. The digits as an
// integer are exact in a double, and so is 10^k for k <= 15, so one correctly rounded division
// gives the nearest double to the decimal, which is what std::from_chars gives.
[[gnu::always_inline]] inline bool unsignedDecimal(const char* p, const char* end, double& value) {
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

// A plain decimal with an optional sign: -0.0 gives -0, as the checked read does.
[[gnu::always_inline]] inline bool decimal(std::string_view text, double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  if (!unsignedDecimal(p, end, value)) return false;
  if (negative) value = -value;
  return true;
}

// An optional sign and 1 to 18 digits, which cannot overflow 64 bits.
inline bool integer(std::string_view text, std::int64_t& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  if (static_cast<std::size_t>(end - p) - 1 >= 18) return false;
  std::int64_t v = 0;
  for (; p != end; ++p) {
    const unsigned d = digit(*p);
    if (d > 9) return false;
    v = v * 10 + d;
  }
  value = negative ? -v : v;
  return true;
}

// An integer field into member: empty is no value, and one to three digits (the usual count,
// satellite number, elevation, azimuth or SNR) are read without a loop; other texts go to
// integer().
inline bool integerField(std::string_view text, std::optional<std::int64_t>& member) {
  // Tested by size in the order of how often each occurs, which costs fewer steps than a jump
  // table.
  const char* p = text.data();
  const std::size_t size = text.size();
  if (size == 2) {
    const unsigned d0 = digit(p[0]), d1 = digit(p[1]);
    if (d0 <= 9 && d1 <= 9) {
      fill(member, d0 * 10 + d1);
      return true;
    }
  } else if (size == 3) {
    const unsigned d0 = digit(p[0]), d1 = digit(p[1]), d2 = digit(p[2]);
    if (d0 <= 9 && d1 <= 9 && d2 <= 9) {
      fill(member, d0 * 100 + d1 * 10 + d2);
      return true;
    }
  } else if (size == 0) {
    return true;
  } else if (size == 1) {
    const unsigned d0 = digit(p[0]);
    if (d0 > 9) return false;
    fill(member, d0);
    return true;
  }
  std::int64_t v;
  if (!integer(text, v)) return false;
  fill(member, v);
  return true;
}

namespace detail {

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

}  // namespace detail

// Six digits, then nothing or a point and one or more digits. The millisecond is the fraction
// times 1000 rounded half up on the decimal digits: the first three, plus one when the fourth is
// 5 or more (from .9995 on, 1000).
inline bool time(std::string_view text, Time& value) {
  const std::size_t size = text.size();
  if (size < 6) return false;
  const char* p = text.data();
  const std::uint64_t word = detail::sixBytes(p);
  if (!detail::sixDigits(word)) return false;
  unsigned millisecond = 0;
  if (size > 6) {
    if (p[6] != '.' || size == 7) return false;
    // The fraction's first three digits, then the scale that makes them thousandths.
    static constexpr unsigned kScale[] = {1, 100, 10, 1};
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

// Six digits.
inline bool date(std::string_view text, Date& value) {
  if (text.size() != 6) return false;
  const std::uint64_t word = detail::sixBytes(text.data());
  if (!detail::sixDigits(word)) return false;
  const std::uint64_t pairs = detail::digitPairs(word);
  value.day = static_cast<int>(pairs & 0xFF);
  value.month = static_cast<int>(pairs >> 16 & 0xFF);
  value.year = static_cast<int>(pairs >> 32 & 0xFF);
  return true;
}

// The pair of a coordinate: an unsigned plain decimal and one hemisphere letter, within range;
// both fields empty are no value (value is left empty). The same steps as the checked read's,
// one operation per statement so that no compiler fuses two into a multiply-add, with one
// change: the whole degrees are the quotient truncated by a conversion to an integer and back,
// not std::floor (a call into libm). For a quotient q from 0 to 10^13 (at most 15 digits over
// 100) truncation is floor, and the integer is exact as a double, so the degrees are the same
// double; +0 stays +0.
inline bool coordinate(std::string_view number, std::string_view hemisphere,
                       std::optional<double>& value) {
  if (hemisphere.size() != 1) return number.empty() && hemisphere.empty();
  const char letter = hemisphere[0];
  double limit;
  if (letter == 'N' || letter == 'S') {
    limit = 90;
  } else if (letter == 'E' || letter == 'W') {
    limit = 180;
  } else {
    return false;
  }
  double v;
  if (!unsignedDecimal(number.data(), number.data() + number.size(), v)) return false;
  const double quotient = v / 100;
  const double degrees = static_cast<double>(static_cast<std::int64_t>(quotient));
  const double hundreds = 100 * degrees;
  const double minutes = v - hundreds;
  const double magnitude = degrees + minutes / 60;
  const double signedValue = (letter == 'S' || letter == 'W') ? 0 - magnitude : magnitude;
  if (signedValue < -limit || signedValue > limit) return false;
  fill(value, signedValue);
  return true;
}

// One letter of set; an empty field is no value (value is left empty).
inline bool letter(std::string_view text, LetterSet set, std::optional<char>& value) {
  if (text.empty()) return true;
  if (text.size() != 1 || !set.has(text[0])) return false;
  fill(value, text[0]);
  return true;
}

// Every character in set; the empty text included.
inline bool characterSet(std::string_view text, LetterSet set) {
  for (char c : text) {
    if (!set.has(c)) return false;
  }
  return true;
}

// A value field of a plain kind read by convert (decimal, integer, time, date) into member; an
// empty field is no value.
template <class T, class Convert>
inline bool field(std::string_view text, std::optional<T>& member, Convert convert) {
  if (text.empty()) return true;
  T v;
  if (!convert(text, v)) return false;
  fill(member, v);
  return true;
}

}  // namespace navtap::nmea::plain
