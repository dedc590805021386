// Calendar dates of the epochs: the century of a two-digit year, the check of a date, the next
// day.
#pragma once

#include <cstdint>
#include <optional>

#include "navtap/nmea/epoch.h"

namespace navtap::nmea {

// The date, or none when the month is outside 1-12 or the day outside the month.
std::optional<CalendarDate> checkedDate(std::int64_t year, std::int64_t month, std::int64_t day);
// A two-digit year of RMC or ZDA in full, by fullYear of navtap/nmea/values.h, for the wider
// integers of the records; none outside 0-99.
std::optional<std::int64_t> centuryYear(std::int64_t twoDigits);
CalendarDate nextDay(const CalendarDate& date);

}  // namespace navtap::nmea
