#include "nmea/fields/number.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "base/ascii.h"
#include "base/hex.h"

namespace navtap::nmea {

namespace {

using base::isDecimalDigit;
using base::toLower;

// Numbers longer than this that carry underscores are stripped into a heap string instead;
// field texts that long do not occur in practice.
constexpr std::size_t kStackDigits = 128;

// Whether text is word (given in lower case) in any letter case.
bool equalsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (toLower(text[i]) != word[i]) return false;
  }
  return true;
}

// Reads a run of digits from text[pos] on, where a single underscore may stand between two
// digits; with underscoreFirst, also before the first digit (right after a 0x). Stops before
// anything else, an underscore that does not lead to a digit included, which then fails the
// grammar where it stands. Returns the number of digits read.
template <bool kHex>
std::size_t scanDigits(std::string_view text, std::size_t& pos, bool& underscores,
                       bool underscoreFirst = false) {
  auto isDigit = [](char c) { return kHex ? base::isHexDigit(c) : isDecimalDigit(c); };
  std::size_t digits = 0;
  while (pos < text.size()) {
    if (isDigit(text[pos])) {
      ++digits;
      ++pos;
    } else if (text[pos] == '_' && (digits > 0 || underscoreFirst) && pos + 1 < text.size() &&
               isDigit(text[pos + 1])) {
      underscores = true;
      ++pos;
    } else {
      break;
    }
  }
  return digits;
}

// Checks the decimal or hexadecimal grammar over body (the text after the sign, and for hex
// after the 0x). Returns false when the text is not of the form.
template <bool kHex>
bool checkGrammar(std::string_view body, bool& underscores) {
  std::size_t pos = 0;
  std::size_t digits = scanDigits<kHex>(body, pos, underscores, /*underscoreFirst=*/kHex);
  if (pos < body.size() && body[pos] == '.') {
    ++pos;
    digits += scanDigits<kHex>(body, pos, underscores);
  }
  if (digits == 0) return false;
  const bool hasExponent = pos < body.size() && toLower(body[pos]) == (kHex ? 'p' : 'e');
  if (kHex && !hasExponent) return false;  // the binary exponent is mandatory
  if (hasExponent) {
    ++pos;
    if (pos < body.size() && (body[pos] == '+' || body[pos] == '-')) ++pos;
    if (scanDigits<false>(body, pos, underscores) == 0) return false;
  }
  return pos == body.size();
}

// Given the clean body of a number that from_chars found out of range, whether its magnitude
// is below 1 (an underflow to zero) rather than too large: the power of its first significant
// digit plus its exponent decides, and the two cases lie hundreds of powers apart.
bool isBelowOne(std::string_view body, bool hex) {
  const char exponentMark = hex ? 'p' : 'e';
  std::size_t pos = 0;
  long long order = 0;  // in digits: the position of the first significant digit
  std::size_t integerDigits = 0;
  while (pos < body.size() && body[pos] == '0') ++pos;
  while (pos < body.size() && body[pos] != '.' && toLower(body[pos]) != exponentMark) {
    ++integerDigits;
    ++pos;
  }
  if (integerDigits > 0) {
    order = static_cast<long long>(integerDigits) - 1;
  } else if (pos < body.size() && body[pos] == '.') {
    ++pos;
    long long zeros = 0;
    for (; pos < body.size() && body[pos] == '0'; ++pos) ++zeros;
    order = -zeros - 1;
  }
  while (pos < body.size() && toLower(body[pos]) != exponentMark) ++pos;
  long long exponent = 0;
  if (pos < body.size()) {
    ++pos;
    bool negative = false;
    if (pos < body.size() && (body[pos] == '+' || body[pos] == '-')) negative = body[pos++] == '-';
    // Saturate: only the sign of the sum matters, and an exponent can have any number of digits.
    for (; pos < body.size(); ++pos) {
      if (exponent < 100'000'000) exponent = exponent * 10 + (body[pos] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return (hex ? order * 4 : order) + exponent < 0;
}

bool convert(std::string_view body, bool hex, bool negative, double& value) {
  const auto format = hex ? std::chars_format::hex : std::chars_format::general;
  double v = 0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v, format);
  if (ec == std::errc::result_out_of_range) {
    if (!isBelowOne(body, hex)) return false;  // too large for a double
    v = 0;  // the nearest double to a value below the smallest subnormal
  } else if (ec != std::errc() || end != body.data() + body.size()) {
    return false;  // the grammar was checked; this does not happen
  }
  value = negative ? -v : v;
  return true;
}

}  // namespace

namespace detail {

bool otherNumberForms(std::string_view text, double& value) {
  bool negative = false;
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }

  const char first = body.empty() ? '\0' : toLower(body[0]);
  // from_chars also takes nan(chars) and a signed NaN; only the bare word is a number here.
  if (first == 'n' && body.size() == text.size() && equalsIgnoringCase(body, "nan")) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (first == 'i' && (equalsIgnoringCase(body, "inf") || equalsIgnoringCase(body, "infinity"))) {
    const double inf = std::numeric_limits<double>::infinity();
    value = negative ? -inf : inf;
    return true;
  }

  const bool hex = body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X');
  if (hex) body.remove_prefix(2);  // from_chars wants hex digits without the prefix

  bool underscores = false;
  if (!(hex ? checkGrammar<true>(body, underscores) : checkGrammar<false>(body, underscores))) {
    return false;
  }
  if (!underscores) return convert(body, hex, negative, value);

  // from_chars stops at an underscore: convert a copy without them.
  auto strip = [body](char* out) {
    std::size_t n = 0;
    for (char c : body) {
      if (c != '_') out[n++] = c;
    }
    return n;
  };
  if (body.size() <= kStackDigits) {
    char buffer[kStackDigits];
    return convert(std::string_view(buffer, strip(buffer)), hex, negative, value);
  }
  std::string copy(body.size(), '\0');
  copy.resize(strip(copy.data()));
  return convert(copy, hex, negative, value);
}

}  // namespace detail
}  // namespace navtap::nmea
