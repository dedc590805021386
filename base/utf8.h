// UTF-8 in both directions: the code point a text begins with, and the bytes of a code point.
// The one decoder of the project: the parser's white space and upper-casing, the quoted literals
// and the console writers all read UTF-8 through it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace navtap::base {

// A code point read from UTF-8 text and the number of bytes it took.
struct Rune {
  char32_t value = 0;
  std::size_t length = 0;
};

// Whether byte continues a multi-byte sequence (10xxxxxx) rather than beginning a character.
constexpr bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point that text begins with. A byte that does not start a valid UTF-8 sequence
// (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short) gives U+FFFD with
// length 1, so a caller always advances and any valid character right behind it is still seen.
// Empty text gives length 0.
Rune decodeRune(std::string_view text);

// Whether rune is decodeRune's answer for a byte that does not begin a valid sequence (a U+FFFD
// that was in the text takes three bytes).
inline bool isInvalidByte(const Rune& rune) { return rune.length == 1 && rune.value >= 0x80; }

// Appends the UTF-8 bytes of c, a code point up to U+10FFFF.
void appendUtf8(std::string& out, char32_t c);

}  // namespace navtap::base
