/*
 * Upper-cases UTF-8 text one character at a time: each is decoded, looked up in a sorted table and
 * encoded again into a new string.
 */
#include "nmea/fields/text.h"

#include <algorithm>
#include <iterator>

#include "base/utf8.h"

namespace navtap::nmea {
namespace {

struct CaseMapping {
  char32_t from;
  char32_t to;
};

// Must stay in ascending order of from, since toUpper finds its entry by binary search.
constexpr CaseMapping kUpper[] = {
#include "nmea/fields/upper_case_table.inc"
};

char32_t toUpper(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
  const CaseMapping* it =
      std::lower_bound(std::begin(kUpper), std::end(kUpper), c,
                       [](const CaseMapping& m, char32_t v) { return m.from < v; });
  return it != std::end(kUpper) && it->from == c ? it->to : c;
}

}  // namespace

std::string upperCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    base::Rune rune = base::decodeRune(text);
    if (base::isInvalidByte(rune)) {
      // Only the first byte is copied, so decoding resumes right after it.
      out += text[0];  // not UTF-8: shown as received
    } else {
      base::appendUtf8(out, toUpper(rune.value));
    }
    text.remove_prefix(rune.length);
  }
  return out;
}

}  // namespace navtap::nmea
