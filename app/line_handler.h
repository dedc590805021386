// What the reading loop does with each line after its echo: parse it and print its report.
#pragma once

#include <optional>
#include <string_view>

#include "navtap/result.h"

namespace navtap::app {

// Parses raw; a GGA, GLL or RMC sentence gets its position report on standard output. The
// parser's error, unchanged, when the line is not an accepted sentence.
std::optional<navtap::Error> handleLine(std::string_view raw);

}  // namespace navtap::app
