#include "app/utf16.h"

#include "base/utf8.h"

namespace navtap::app {

void appendUtf16(std::string_view text, std::u16string& out) {
  while (!text.empty()) {
    // base::decodeRune gives U+FFFD with length 1 for each byte that starts no valid sequence.
    const navtap::base::Rune rune = navtap::base::decodeRune(text);
    text.remove_prefix(rune.length);
    if (rune.value < 0x10000) {
      out.push_back(static_cast<char16_t>(rune.value));
    } else {
      const char32_t v = rune.value - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    }
  }
}

}  // namespace navtap::app
