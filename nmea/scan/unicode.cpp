#include "nmea/scan/unicode.h"

#include "base/utf8.h"

namespace navtap::nmea {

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
  const base::Rune rune = base::decodeRune(text);
  return isSpace(rune.value) ? rune.length : 0;
}

std::size_t trailingSpaceLength(std::string_view text) {
  // Step back over at most three continuation bytes to the start of the last character; it
  // counts only when it is one valid sequence reaching exactly to the end.
  std::size_t start = text.size();
  for (int i = 0; i < 4 && start > 0; ++i) {
    --start;
    if (!base::isContinuationByte(static_cast<unsigned char>(text[start]))) break;
  }
  if (start == text.size()) return 0;
  const std::size_t length = text.size() - start;
  const base::Rune rune = base::decodeRune(text.substr(start));
  return rune.length == length && isSpace(rune.value) ? length : 0;
}

std::string_view trimSpaceSlowly(std::string_view text) {
  while (std::size_t n = leadingSpaceLength(text)) text.remove_prefix(n);
  while (std::size_t n = trailingSpaceLength(text)) text.remove_suffix(n);
  return text;
}

}  // namespace navtap::nmea
