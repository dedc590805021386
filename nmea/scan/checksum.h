// The XOR checksum of NMEA sentences and tag blocks, and its two-digit text. A mismatch is
// reported by checksumMismatch (nmea/scan/refusal.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/hex.h"

namespace navtap::nmea {

inline std::uint8_t xorChecksum(std::string_view text) {
  std::uint8_t sum = 0;
  for (char c : text) sum ^= static_cast<std::uint8_t>(c);
  return sum;
}

// Two upper-case hexadecimal digits, a leading zero where needed: 10 is "0A".
inline std::array<char, 2> checksumText(std::uint8_t sum) {
  return {base::kUpperHexDigits[sum >> 4], base::kUpperHexDigits[sum & 0xF]};
}

namespace detail {

// Each byte's value as a hexadecimal digit of either case, or -1.
inline constexpr auto kHexValues = [] {
  std::array<std::int8_t, 256> values{};
  for (int c = 0; c < 256; ++c) {
    values[static_cast<std::size_t>(c)] =
        static_cast<std::int8_t>(base::hexDigitValue(static_cast<char>(c)));
  }
  return values;
}();

}  // namespace detail

// True when text, upper-cased, is exactly the checksum's two digits: two hexadecimal digits, of
// either case, whose value is sum.
inline bool checksumMatches(std::string_view text, std::uint8_t sum) {
  const auto value = [&](std::size_t i) {
    return detail::kHexValues[static_cast<unsigned char>(text[i])];
  };
  return text.size() == 2 && value(0) == sum >> 4 && value(1) == (sum & 0xF);
}

}  // namespace navtap::nmea
