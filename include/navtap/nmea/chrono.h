// A sentence's Time and Date as std::chrono values, and back, for a program that computes with
// them or fills a record for the writer from a clock.
//
// The parser takes what the digits say (a time of 99:60:61, a 31 February, a month 13); the
// calendar does not. Each conversion gives an empty optional for a value that names no instant:
// - a time needs hour 0-23, minute 0-59, second 0-59 and millisecond 0-1000. A millisecond of
//   1000 is what the parser makes of a fraction from .9995 up: it carries into the second, so
//   23:59:59 with 1000 ms is the next midnight, which no time of day shows (empty), and which
//   sysTime gives as the next day's 00:00:00.
// - second 60, the leap second, parses and writes, but std::chrono's system clock counts no leap
//   seconds and hh_mm_ss shows none: every form here refuses it. A program that keeps leap
//   seconds reads Time's fields itself.
// - a date needs a two-digit year 0-99 (its century by fullYear of navtap/nmea/values.h: 80-99
//   are 19xx, 00-79 20xx), a month 1-12 and a day of that month in that year.
// - back to a Date, the year must be 1980-2079, the years whose two digits read back the same.
//
//   navtap::nmea::Rmc fix = ...;
//   if (auto at = navtap::nmea::sysTime(*fix.date, *fix.time)) log(*at);
//
//   auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
//   if (auto stamp = navtap::nmea::nmeaDateTime(now)) {
//     rmc.date = stamp->date;
//     rmc.time = stamp->time;
//   }
#pragma once

#include <chrono>
#include <optional>

#include "navtap/nmea/values.h"

namespace navtap::nmea {

// A Date and a Time together: one instant of the system clock.
struct DateTime {
  Date date;
  Time time;

  bool operator==(const DateTime&) const = default;
};

// The time of day as a duration since midnight: 0 to 23:59:59.999.
std::optional<std::chrono::milliseconds> sinceMidnight(const Time& time);
// The time of day as hours, minutes, seconds and milliseconds.
std::optional<std::chrono::hh_mm_ss<std::chrono::milliseconds>> timeOfDay(const Time& time);
// The date with its full year; always ok() when there is one.
std::optional<std::chrono::year_month_day> yearMonthDay(const Date& date);
// The instant of the time on the date, UTC.
std::optional<std::chrono::sys_time<std::chrono::milliseconds>> sysTime(const Date& date,
                                                                        const Time& time);
// The instant of the time on a calendar day of any year (an epoch's date has its full year).
std::optional<std::chrono::sys_time<std::chrono::milliseconds>> sysTime(
    const std::chrono::year_month_day& day, const Time& time);

// The Time of a duration since midnight; none outside 0 to 23:59:59.999.
std::optional<Time> nmeaTime(std::chrono::milliseconds sinceMidnight);
// The Time of a time of day; none for a negative one or one of 24 hours or more.
std::optional<Time> nmeaTime(const std::chrono::hh_mm_ss<std::chrono::milliseconds>& timeOfDay);
// The Date, with the year's last two digits; none for a date that is not ok() or a year outside
// 1980-2079.
std::optional<Date> nmeaDate(const std::chrono::year_month_day& date);
// The date and time of an instant; none for a year outside 1980-2079.
std::optional<DateTime> nmeaDateTime(std::chrono::sys_time<std::chrono::milliseconds> instant);

}  // namespace navtap::nmea
