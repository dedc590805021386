// The XOR checksum of NMEA sentences and tag blocks, and its two-digit text. A mismatch is
// reported by checksumMismatch (nmea/refusal.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/ascii.h"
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

// True when text, upper-cased, is exactly the checksum's two digits.
inline bool checksumMatches(std::string_view text, std::uint8_t sum) {
  auto want = checksumText(sum);
  return text.size() == 2 && base::toUpper(text[0]) == want[0] && base::toUpper(text[1]) == want[1];
}

}  // namespace navtap::nmea
