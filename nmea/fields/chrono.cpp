/*
 * Converts NMEA times and dates to std::chrono values and back, giving nothing when the input is
 * out of range. Toward chrono, each time goes through one offset from midnight, which sysTime adds
 * to a checked calendar day. In the other direction, an instant is split into its day and the
 * rest, and each part is converted on its own. The functions share no state and can be called in
 * any order.
 */
#include "navtap/nmea/chrono.h"

namespace navtap::nmea {
namespace {

using std::chrono::days;
using std::chrono::milliseconds;

constexpr milliseconds kDay = days(1);

// The time's offset from midnight, up to and including the next midnight; none for fields out of
// range or a leap second.
std::optional<milliseconds> offset(const Time& t) {
  if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59) return std::nullopt;
  // A millisecond of 1000 passes and carries: 23:59:59 with 1000 gives 86,400,000 ms, exactly
  // kDay.
  if (t.second < 0 || t.second > 59 || t.millisecond < 0 || t.millisecond > 1000) {
    return std::nullopt;
  }
  return std::chrono::hours(t.hour) + std::chrono::minutes(t.minute) +
         std::chrono::seconds(t.second) + milliseconds(t.millisecond);
}

}  // namespace

std::optional<milliseconds> sinceMidnight(const Time& time) {
  const std::optional<milliseconds> d = offset(time);
  // Refuses the next midnight that offset lets through, so the result stays below 24 hours.
  if (!d || *d >= kDay) return std::nullopt;
  return d;
}

std::optional<std::chrono::hh_mm_ss<milliseconds>> timeOfDay(const Time& time) {
  const std::optional<milliseconds> d = sinceMidnight(time);
  if (!d) return std::nullopt;
  return std::chrono::hh_mm_ss<milliseconds>(*d);
}

std::optional<std::chrono::year_month_day> yearMonthDay(const Date& date) {
  const std::optional<int> year = fullYear(date.year);
  // Checked before the casts: chrono's month and day hold values above 255 unreliably, so 257
  // could turn into a valid month.
  if (!year || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) {
    return std::nullopt;
  }
  const std::chrono::year_month_day ymd{std::chrono::year(*year),
                                        std::chrono::month(static_cast<unsigned>(date.month)),
                                        std::chrono::day(static_cast<unsigned>(date.day))};
  // Catches days the month lacks, such as 30 February.
  if (!ymd.ok()) return std::nullopt;
  return ymd;
}

std::optional<std::chrono::sys_time<milliseconds>> sysTime(const Date& date, const Time& time) {
  const std::optional<std::chrono::year_month_day> ymd = yearMonthDay(date);
  if (!ymd) return std::nullopt;
  return sysTime(*ymd, time);
}

std::optional<std::chrono::sys_time<milliseconds>> sysTime(const std::chrono::year_month_day& day,
                                                           const Time& time) {
  // Uses offset, not sinceMidnight, so 28 February 2024 at 23:59:59 with 1000 ms becomes 29
  // February 00:00.
  const std::optional<milliseconds> d = offset(time);
  if (!day.ok() || !d) return std::nullopt;
  return std::chrono::sys_days(day) + *d;
}

std::optional<Time> nmeaTime(milliseconds sinceMidnight) {
  if (sinceMidnight < milliseconds(0) || sinceMidnight >= kDay) return std::nullopt;
  return nmeaTime(std::chrono::hh_mm_ss<milliseconds>(sinceMidnight));
}

std::optional<Time> nmeaTime(const std::chrono::hh_mm_ss<milliseconds>& timeOfDay) {
  // hh_mm_ss keeps its sign apart from its parts and does not limit the hours, so minus one hour
  // would otherwise read as 01:00.
  if (timeOfDay.is_negative() || timeOfDay.hours() >= days(1)) return std::nullopt;
  return Time{static_cast<int>(timeOfDay.hours().count()),
              static_cast<int>(timeOfDay.minutes().count()),
              static_cast<int>(timeOfDay.seconds().count()),
              static_cast<int>(timeOfDay.subseconds().count())};
}

std::optional<Date> nmeaDate(const std::chrono::year_month_day& date) {
  const int year = static_cast<int>(date.year());
  // These hundred years give each two-digit year one meaning: 1980 becomes 80 and 2079 becomes 79.
  if (!date.ok() || year < 1980 || year > 2079) return std::nullopt;
  return Date{static_cast<int>(static_cast<unsigned>(date.day())),
              static_cast<int>(static_cast<unsigned>(date.month())), year % 100};
}

std::optional<DateTime> nmeaDateTime(std::chrono::sys_time<milliseconds> instant) {
  const std::chrono::sys_days day = std::chrono::floor<days>(instant);
  const std::optional<Date> date = nmeaDate(std::chrono::year_month_day(day));
  if (!date) return std::nullopt;
  const std::optional<Time> time = nmeaTime(instant - day);
  if (!time) return std::nullopt;  // not reached: the rest of a floored day is within it
  return DateTime{*date, *time};
}

}  // namespace navtap::nmea
