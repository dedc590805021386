/*
 * Converts between bytes and code points by moving six bits per continuation byte. Decoding takes
 * the length from the first byte, gathers the bits, and judges the finished value last; each
 * failure consumes one byte.
 */
#include "base/utf8.h"

namespace navtap::base {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

Rune decodeRune(std::string_view text) {
  if (text.empty()) return {0, 0};
  const auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 < 0x80) return {b0, 1};

  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;  // the smallest code point that needs this many bytes
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    value = b0 & 0x1F;
    minimum = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    value = b0 & 0x0F;
    minimum = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    value = b0 & 0x07;
    minimum = 0x10000;
  } else {
    return {kReplacement, 1};  // continuation byte, C0/C1 (always overlong) or F5..FF
  }
  // Checked before the loop, which indexes text up to length - 1.
  if (text.size() < length) return {kReplacement, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!isContinuationByte(byte)) return {kReplacement, 1};
    // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (byte & 0x3F);
  }
  // Needed because the first byte alone does not settle validity: E0 80 80 gives 0, below 0x800;
  // ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return {kReplacement, 1};
  }
  return {value, length};
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 gives C3 (0xC0 | 3) and then A9 (0x80 | 0x29).
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace navtap::base
