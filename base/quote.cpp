#include "base/quote.h"

#include <cstdint>

#include "base/printable.h"

namespace navtap {
namespace {

constexpr char kHex[] = "0123456789abcdef";

struct Decoded {
  char32_t c;
  std::size_t size;  // 0: the first byte does not begin a valid sequence
};

// Decodes the UTF-8 sequence at the front of s. Overlong forms, surrogates, values above
// U+10FFFF and cut-off sequences are invalid; only their first byte is then taken as bad, so
// that any valid character right behind it is still seen.
Decoded decodeFront(std::string_view s) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  std::uint8_t b0 = byte(0);
  if (b0 < 0x80) return {b0, 1};
  std::size_t size;
  char32_t c;
  char32_t min;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    size = 2, c = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    size = 3, c = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    size = 4, c = b0 & 0x07, min = 0x10000;
  } else {
    return {0, 0};
  }
  if (s.size() < size) return {0, 0};
  for (std::size_t i = 1; i < size; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (byte(i) & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, size};
}

// The letter of the one-letter escape for c, or 0 if it has none.
char shortEscape(char32_t c) {
  constexpr std::string_view kControls = "\a\b\f\n\r\t\v";
  constexpr std::string_view kLetters = "abfnrtv";
  auto at = c < 0x80 ? kControls.find(static_cast<char>(c)) : std::string_view::npos;
  return at == std::string_view::npos ? 0 : kLetters[at];
}

void appendHex(std::string& out, char32_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

void appendEscaped(std::string& out, char32_t c, std::string_view bytes) {
  if (c == U'"' || c == U'\\') {
    out += '\\';
    out += static_cast<char>(c);
    return;
  }
  if (isPrintable(c)) {
    out += bytes;
    return;
  }
  if (char letter = shortEscape(c)) {
    out += '\\';
    out += letter;
    return;
  }
  if (c < U' ' || c == 0x7F) {
    out += "\\x";
    appendHex(out, c, 2);
  } else if (c < 0x10000) {
    out += "\\u";
    appendHex(out, c, 4);
  } else {
    out += "\\U";
    appendHex(out, c, 8);
  }
}

}  // namespace

std::string quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  while (!text.empty()) {
    Decoded d = decodeFront(text);
    if (d.size == 0) {
      out += "\\x";
      appendHex(out, static_cast<std::uint8_t>(text[0]), 2);
      text.remove_prefix(1);
      continue;
    }
    appendEscaped(out, d.c, text.substr(0, d.size));
    text.remove_prefix(d.size);
  }
  out += '"';
  return out;
}

}  // namespace navtap
