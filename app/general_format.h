// The text of a double in a position report: 8 significant digits, %g style. CMake builds one of
// two forms of it: navtap's own (general_format.cpp), or std::to_chars with
// NAVTAP_STD_GENERAL_FORMAT (general_format_to_chars.cpp), for scripts/bench to count.
#pragma once

#include <cstddef>
#include <string>

namespace navtap::app {

// The longest text: a sign, 8 digits, a point and an exponent of three digits (-1.2345678e-308).
inline constexpr std::size_t kMaxGeneral8 = 15;
// What writeGeneral8 may write at out: the text, and scratch bytes after it.
inline constexpr std::size_t kGeneral8Room = 24;

// NaN, +Inf, -Inf; otherwise correctly rounded to 8 significant digits (ties to even), trailing
// zeros dropped, exponent form when the exponent is below -4 or at least 8: 48.1173, 1e-05,
// 1.2345679e+08, -0. Writes the text at out, which has room for kGeneral8Room characters, and
// returns the end of the text; the bytes after it up to kGeneral8Room may have been written.
char* writeGeneral8(char* out, double value);

// The same text as a string.
inline std::string formatGeneral8(double value) {
  char text[kGeneral8Room];
  return std::string(text, writeGeneral8(text, value));
}

}  // namespace navtap::app
