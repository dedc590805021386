// Time (hhmmss[.s...]) and date (ddmmyy) fields.
#pragma once

#include <optional>
#include <string_view>

#include "navtap/nmea/values.h"

namespace navtap::nmea {

// The time, or nothing when the text is not six digits with an optional fraction.
std::optional<Time> parseTime(std::string_view text);
// The date, or nothing when the text is not three two-character integers.
std::optional<Date> parseDate(std::string_view text);

}  // namespace navtap::nmea
