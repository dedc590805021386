// Value kinds that decoded sentences share. A record holds each as std::optional: empty when the
// talker left the field empty.
#pragma once

#include <optional>

namespace navtap::nmea {

// A UTC time of day as the sentence gave it; fields are not range-checked (996061 is 99:60:61).
struct Time {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  bool operator==(const Time&) const = default;
};

// A date ddmmyy; the year keeps its two digits and nothing is range-checked (fullYear gives its
// century).
struct Date {
  int day = 0;
  int month = 0;
  int year = 0;

  bool operator==(const Date&) const = default;
};

// The year a two-digit year stands for, as everything in navtap reads one (the epochs, the
// std::chrono conversions of navtap/nmea/chrono.h): 80-99 are 1980-1999, 00-79 are 2000-2079.
// None for a year outside 0-99, which is no two-digit year (a date field may hold "-1").
//   fullYear(94) == 1994, fullYear(24) == 2024, fullYear(100) == std::nullopt
constexpr std::optional<int> fullYear(int twoDigitYear) {
  if (twoDigitYear < 0 || twoDigitYear > 99) return std::nullopt;
  return twoDigitYear >= 80 ? 1900 + twoDigitYear : 2000 + twoDigitYear;
}

}  // namespace navtap::nmea
