// UTC as the receiver reports it: whole seconds since 1970-01-01 00:00:00, taken apart into the
// date and time that RMC, ZDA and the other sentences carry.
#pragma once

#include <cstdint>
#include <string_view>

#include "navtap/result.h"

namespace navtap::sim {

struct UtcTime {
  int year, month, day;
  int hour, minute, second;
};

// The calendar date and time of a count of seconds since 1970-01-01 00:00:00 UTC.
UtcTime utcFromSeconds(std::int64_t seconds);

// YYYY-MM-DDTHH:MM:SS with an optional trailing Z, as seconds since 1970; the error names what is
// wrong with the text.
navtap::Result<std::int64_t> parseUtc(std::string_view text);

// The current UTC, in whole seconds.
std::int64_t utcNow();

}  // namespace navtap::sim
