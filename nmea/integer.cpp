#include "nmea/integer.h"

#include <charconv>

namespace nmea {

std::optional<std::int64_t> parseInteger(std::string_view text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  // Up to 18 digits cannot overflow 64 bits: check and accumulate in one pass.
  if (digits.size() <= 18) {
    std::int64_t value = 0;
    for (char c : digits) {
      unsigned d = static_cast<unsigned char>(c) - unsigned{'0'};
      if (d > 9) return std::nullopt;
      value = value * 10 + static_cast<std::int64_t>(d);
    }
    return negative ? -value : value;
  }
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  if (text[0] == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace nmea
