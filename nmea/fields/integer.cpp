#include "nmea/fields/integer.h"

#include <charconv>

namespace navtap::nmea::detail {

bool longInteger(std::string_view text, std::int64_t& value) {
  std::string_view digits = text;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  // from_chars takes a minus but not a plus; the digits are known to be clean.
  if (text[0] == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace navtap::nmea::detail
