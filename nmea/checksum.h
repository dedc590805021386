// The XOR checksum of NMEA sentences and tag blocks, and its two-digit text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "base/hex.h"
#include "navtap/result.h"
#include "nmea/text.h"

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

// "nmea: <subject> checksum mismatch [<computed> != <received, upper-cased>]".
inline navtap::Error checksumMismatch(std::string_view subject, std::uint8_t sum,
                                      std::string_view received) {
  auto want = checksumText(sum);
  std::string message = "nmea: ";
  message.append(subject).append(" checksum mismatch [").append(want.data(), 2);
  message.append(" != ").append(upperCase(received)).append("]");
  return navtap::Error{std::move(message)};
}

}  // namespace navtap::nmea
