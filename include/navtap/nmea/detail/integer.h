// Signed 64-bit decimal integers as NMEA fields and tag blocks write them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace navtap::nmea::detail {

// An optional + or - and one or more ASCII digits, nothing else, within the signed 64-bit
// range; leading zeros are fine. Nothing for any other text, the empty one included.
std::optional<std::int64_t> parseInteger(std::string_view text);

// parseInteger for the texts whose digits cannot overflow, inline because decoders read many
// small counts and identifiers; longer texts go to parseInteger.
inline std::optional<std::int64_t> parseShortInteger(std::string_view text) {
  // One to three digits, the usual satellite number, elevation, azimuth, SNR or count, without a
  // loop; anything else (a sign included) takes the loop below.
  const auto digit = [&](std::size_t i) { return static_cast<unsigned char>(text[i]) - 48u; };
  if (text.size() == 1 && digit(0) <= 9) return digit(0);
  if (text.size() == 2 && digit(0) <= 9 && digit(1) <= 9) return digit(0) * 10 + digit(1);
  if (text.size() == 3 && digit(0) <= 9 && digit(1) <= 9 && digit(2) <= 9) {
    return digit(0) * 100 + digit(1) * 10 + digit(2);
  }
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || digits.size() > 18) return parseInteger(text);
  std::int64_t value = 0;
  for (char c : digits) {
    unsigned d = static_cast<unsigned char>(c) - unsigned{'0'};
    if (d > 9) return std::nullopt;
    value = value * 10 + static_cast<std::int64_t>(d);
  }
  return negative ? -value : value;
}

}  // namespace navtap::nmea::detail
