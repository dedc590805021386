// Small text helpers for building messages (error paths only: these allocate).
#pragma once

#include <string>
#include <string_view>

namespace navtap::nmea {

// text with every character that Unicode maps to an upper-case one replaced by it (a to A, é to
// É, ß stays ß, which has no single-character upper case); bytes that are not valid UTF-8 are
// kept as they are.
std::string upperCase(std::string_view text);

}  // namespace navtap::nmea
