// What every line must satisfy on its way through the sentence parser and the position reports,
// whatever its bytes. Shared by the fuzz targets; a broken promise aborts with a description, so
// libFuzzer keeps the input.
#pragma once

#include <string>
#include <string_view>

namespace fuzz {

// Prints what went wrong and the line (escaped) to standard error, then aborts.
[[noreturn]] void fail(std::string_view what, std::string_view line);

// Parses an exact-size heap copy of line (so AddressSanitizer sees any read past its end) and
// checks: a rejection's message begins with "nmea: "; an accepted sentence's views lie inside the
// line, its prefix is talker and type, and its position report (GGA, GLL and RMC alone) is one
// line. Gives the outcome: "error: <message>", or "ok: " and the sentence's every part.
std::string checkParse(std::string_view line);

// checkParse, and besides: surrounding white space (ASCII or not) changes nothing, accepted or
// not; an accepted sentence is accepted again, unchanged, with lower-case checksum digits.
void checkLine(std::string_view line);

}  // namespace fuzz
