/*
 * Builds the literal in one pass over the input, by decoded character in the text form and by
 * single byte in the other. The text form tries quote and backslash first, then printability, the
 * one-letter escapes and last a hex escape whose width grows with the code point.
 */
#include "base/quote.h"

#include <cstdint>

#include "base/hex.h"
#include "base/printable.h"
#include "base/utf8.h"

namespace navtap::base {
namespace {

// Works from the highest digit down and keeps leading zeros: 0x85 with 4 digits gives 0085.
void appendHex(std::string& out, char32_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    out += kLowerHexDigits[(value >> shift) & 0xF];
  }
}

// The letter of the one-letter escape for c, or 0 if it has none.
char shortEscape(char32_t c) {
  constexpr std::string_view kControls = "\a\b\f\n\r\t\v";
  constexpr std::string_view kLetters = "abfnrtv";
  // The bound comes before the cast, which would otherwise cut U+2007 down to byte 07 and make it
  // \a.
  auto at = c < 0x80 ? kControls.find(static_cast<char>(c)) : std::string_view::npos;
  return at == std::string_view::npos ? 0 : kLetters[at];
}

// One character of the text form; bytes is its UTF-8.
void appendTextCharacter(std::string& out, char32_t c, std::string_view bytes) {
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

void appendText(std::string& out, std::string_view text) {
  while (!text.empty()) {
    const Rune rune = decodeRune(text);
    if (isInvalidByte(rune)) {
      out += "\\x";
      appendHex(out, static_cast<std::uint8_t>(text[0]), 2);
    } else {
      appendTextCharacter(out, rune.value, text.substr(0, rune.length));
    }
    text.remove_prefix(rune.length);
  }
}

void appendBytes(std::string& out, std::string_view text) {
  for (char c : text) {
    const auto b = static_cast<std::uint8_t>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || b >= 0x7F) {
      out += "\\x";
      appendHex(out, b, 2);
    } else {
      out += c;
    }
  }
}

}  // namespace

std::string quote(std::string_view text, QuoteForm form) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  if (form == QuoteForm::kText) {
    appendText(out, text);
  } else {
    appendBytes(out, text);
  }
  out += '"';
  return out;
}

}  // namespace navtap::base
