// Hexadecimal digits, in both directions: checksums, NMEA 2000 fields, option values and the
// escapes of quoted literals all use these.
#pragma once

namespace navtap::base {

inline constexpr char kUpperHexDigits[] = "0123456789ABCDEF";
inline constexpr char kLowerHexDigits[] = "0123456789abcdef";

// The value of the hexadecimal digit c in either case, or -1 when c is not one.
constexpr int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr bool isHexDigit(char c) { return hexDigitValue(c) >= 0; }

}  // namespace navtap::base
