// Small text helpers for building messages (error paths only: these allocate).
#pragma once

#include <string>
#include <string_view>

namespace nmea {

// ASCII letters upper-cased; every other byte, non-ASCII ones included, kept as it is.
inline std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

}  // namespace nmea
