#include "nmea/unicode.h"

#include <iterator>

namespace navtap::nmea {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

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
  if (text.size() < length) return {kReplacement, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!isContinuation(byte)) return {kReplacement, 1};
    value = (value << 6) | (byte & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return {kReplacement, 1};
  }
  return {value, length};
}

bool isSpace(char32_t c) {
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  if (c < 0x85) return false;
  switch (c) {
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::size_t leadingSpaceLength(std::string_view text) {
  const Rune rune = decodeRune(text);
  return isSpace(rune.value) ? rune.length : 0;
}

std::size_t trailingSpaceLength(std::string_view text) {
  // Step back over at most three continuation bytes to the start of the last character; it
  // counts only when it is one valid sequence reaching exactly to the end.
  std::size_t start = text.size();
  for (int i = 0; i < 4 && start > 0; ++i) {
    --start;
    if (!isContinuation(static_cast<unsigned char>(text[start]))) break;
  }
  if (start == text.size()) return 0;
  const std::size_t length = text.size() - start;
  const Rune rune = decodeRune(text.substr(start));
  return rune.length == length && isSpace(rune.value) ? length : 0;
}

std::string_view trimSpace(std::string_view text) {
  // No ASCII byte above the space is white space: the usual line needs no decoding at all.
  auto plain = [](char c) { return c > ' ' && static_cast<unsigned char>(c) < 0x80; };
  if (!text.empty() && plain(text.front()) && plain(text.back())) return text;
  while (std::size_t n = leadingSpaceLength(text)) text.remove_prefix(n);
  while (std::size_t n = trailingSpaceLength(text)) text.remove_suffix(n);
  return text;
}

}  // namespace navtap::nmea
