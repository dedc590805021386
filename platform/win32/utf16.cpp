/*
 * Converts between UTF-8 and UTF-16 one code point per step, leaving the UTF-8 side to base;
 * surrogates are split, joined and, when unpaired, replaced here.
 */
#include "platform/win32/utf16.h"

#include "base/utf8.h"

namespace navtap::platform {
namespace {

constexpr bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void appendUtf16(std::string_view text, std::wstring& out) {
  while (!text.empty()) {
    // base::decodeRune gives U+FFFD with length 1 for each byte that starts no valid sequence.
    const navtap::base::Rune rune = navtap::base::decodeRune(text);
    text.remove_prefix(rune.length);
    if (rune.value < 0x10000) {
      out.push_back(static_cast<wchar_t>(rune.value));
    } else {
      // U+1F600 leaves v = 0xF600: its upper bits give 0xD83D, its low ten 0xDE00.
      const char32_t v = rune.value - 0x10000;
      out.push_back(static_cast<wchar_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + (v & 0x3FF)));
    }
  }
}

std::string utf8(std::wstring_view text) {
  std::string out;
  // Enough for ASCII only; other units take up to three bytes and the string grows.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto unit = static_cast<char32_t>(static_cast<char16_t>(text[i]));
    if (isHighSurrogate(unit) && i + 1 < text.size()) {
      const auto next = static_cast<char32_t>(static_cast<char16_t>(text[i + 1]));
      if (isLowSurrogate(next)) {
        navtap::base::appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    // An unpaired high surrogate lands here without skipping its successor: D83D 0041 gives
    // U+FFFD, then A.
    navtap::base::appendUtf8(out, isHighSurrogate(unit) || isLowSurrogate(unit) ? 0xFFFD : unit);
  }
  return out;
}

}  // namespace navtap::platform
