// ASCII letter case and digits, independent of the locale: NMEA texts, option values and
// checksums are ASCII wherever case or digits matter.
#pragma once

namespace navtap::base {

constexpr bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isLower(char c) { return c >= 'a' && c <= 'z'; }

// c in the other case where it is an ASCII letter; any other byte as it is.
constexpr char toLower(char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char toUpper(char c) { return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace navtap::base
