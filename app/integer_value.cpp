#include "app/integer_value.h"

#include <limits>

#include "base/ascii.h"
#include "base/hex.h"

namespace navtap::app {
namespace {

navtap::Error parseError() { return {"parse error"}; }
navtap::Error outOfRange() { return {"value out of range"}; }

}  // namespace

navtap::Result<std::int64_t> parseIntegerValue(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return parseError();

  unsigned base = 10;
  // Whether an underscore may come next: after a digit, or right after an explicit prefix.
  bool underscoreMayFollow = false;
  const char prefix = text.size() >= 3 ? navtap::base::toLower(text[1]) : '\0';
  if (text[0] == '0' && (prefix == 'x' || prefix == 'b' || prefix == 'o')) {
    base = prefix == 'x' ? 16 : prefix == 'b' ? 2 : 8;
    text.remove_prefix(2);
    underscoreMayFollow = true;
  } else if (text[0] == '0' && text.size() >= 2) {
    // The leading 0 is itself a digit, so 0_7 is octal 7 and 0_ is refused.
    base = 8;
  }

  // The whole text is checked before any range verdict, so 99999999999999999999x is a parse
  // error, not out of range.
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t magnitude = 0;
  bool overflow = false;
  bool sawDigit = false;
  bool lastWasUnderscore = false;
  for (char c : text) {
    if (c == '_') {
      if (!underscoreMayFollow) return parseError();
      underscoreMayFollow = false;
      lastWasUnderscore = true;
      continue;
    }
    // Not a digit at all: -1, which as unsigned is no digit of any base either.
    unsigned d = static_cast<unsigned>(navtap::base::hexDigitValue(c));
    if (d >= base) return parseError();
    sawDigit = true;
    underscoreMayFollow = true;
    lastWasUnderscore = false;
    if (magnitude > (kMax - d) / base) {
      overflow = true;
    } else {
      magnitude = magnitude * base + d;
    }
  }
  if (!sawDigit || lastWasUnderscore) return parseError();
  if (overflow) return outOfRange();

  constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;  // |INT64_MIN|
  if (negative) {
    if (magnitude > kLimit) return outOfRange();
    // -(2^63) itself has no positive int64 twin; build it from unsigned arithmetic.
    return static_cast<std::int64_t>(~magnitude + 1);
  }
  if (magnitude >= kLimit) return outOfRange();
  return static_cast<std::int64_t>(magnitude);
}

}  // namespace navtap::app
