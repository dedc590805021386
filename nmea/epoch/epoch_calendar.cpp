/*
 * Turns the year, month and day numbers of a sentence into dates that exist, and steps a date on
 * by one day.
 */
#include "nmea/epoch/epoch_calendar.h"

#include "navtap/nmea/values.h"

namespace navtap::nmea {
namespace {

bool leap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1-12, as it indexes the table unchecked.
int daysIn(std::int64_t year, std::int64_t month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<CalendarDate> checkedDate(std::int64_t year, std::int64_t month, std::int64_t day) {
  // The month test comes before daysIn(), which relies on it. A year of 24 passes as the year 24,
  // so two-digit years need centuryYear() first.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > daysIn(year, month)) return std::nullopt;
  return CalendarDate{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

std::optional<std::int64_t> centuryYear(std::int64_t twoDigits) {
  if (twoDigits < 0 || twoDigits > 99) return std::nullopt;
  return fullYear(static_cast<int>(twoDigits));  // navtap/nmea/values.h: the one century rule
}

// Expects an existing date: 31 December 2024 gives 1 January 2025.
CalendarDate nextDay(const CalendarDate& date) {
  CalendarDate d = date;
  if (++d.day > daysIn(d.year, d.month)) {
    d.day = 1;
    if (++d.month > 12) {
      d.month = 1;
      ++d.year;
    }
  }
  return d;
}

}  // namespace navtap::nmea
