// Enumeration and character-set fields: a set of bytes as a mask of 256 bits, so that whether a
// byte is in it takes a shift and a test, where a loop over the letters takes a compare each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace navtap::nmea {

struct LetterSet {
  std::uint64_t bits[4] = {0, 0, 0, 0};

  static constexpr LetterSet of(std::string_view letters) {
    LetterSet set;
    for (char c : letters) {
      const unsigned at = static_cast<unsigned char>(c);
      set.bits[at >> 6] |= std::uint64_t{1} << (at & 63);
    }
    return set;
  }
  constexpr bool has(char c) const { return bit(c) != 0; }
  // 1 when c is in the set, else 0: for tests of several bytes joined by &.
  constexpr std::uint64_t bit(char c) const {
    const unsigned at = static_cast<unsigned char>(c);
    return bits[at >> 6] >> (at & 63) & 1;
  }
};

// An enumeration: the whole text one letter of set.
[[gnu::always_inline]] inline bool toLetter(std::string_view text, LetterSet set, char& value) {
  if (text.size() != 1 || !set.has(text[0])) return false;
  value = text[0];
  return true;
}

// A character set: every byte of text in set, the empty text included.
// Four bytes are tested before one branch: long texts (an AIS payload) take a branch a word.
[[gnu::always_inline]] inline bool allIn(std::string_view text, LetterSet set) {
  const char* p = text.data();
  std::size_t n = text.size();
  for (; n >= 4; n -= 4, p += 4) {
    if ((set.bit(p[0]) & set.bit(p[1]) & set.bit(p[2]) & set.bit(p[3])) == 0) return false;
  }
  for (; n > 0; --n, ++p) {
    if (!set.has(*p)) return false;
  }
  return true;
}

}  // namespace navtap::nmea
