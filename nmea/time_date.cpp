#include "nmea/time_date.h"

#include <cstddef>

#include "base/ascii.h"

namespace navtap::nmea {

namespace {

int twoDigits(std::string_view text, std::size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// A two-character integer: two digits, or a sign and one digit ("+1", "-2").
std::optional<int> twoCharInteger(char first, char second) {
  if (!base::isDecimalDigit(second)) return std::nullopt;
  const int last = second - '0';
  if (base::isDecimalDigit(first)) return (first - '0') * 10 + last;
  if (first == '+') return last;
  if (first == '-') return -last;
  return std::nullopt;
}

}  // namespace

std::optional<Time> parseTime(std::string_view text) {
  if (text.size() < 6) return std::nullopt;
  for (std::size_t i = 0; i < 6; ++i) {
    if (!base::isDecimalDigit(text[i])) return std::nullopt;
  }
  std::string_view fraction;
  if (text.size() > 6) {
    if (text[6] != '.') return std::nullopt;
    fraction = text.substr(7);
    for (char c : fraction) {
      if (!base::isDecimalDigit(c)) return std::nullopt;
    }
  }

  Time time;
  time.hour = twoDigits(text, 0);
  time.minute = twoDigits(text, 2);
  time.second = twoDigits(text, 4);
  // The fraction times 1000, rounded half away from zero, worked on the decimal digits so that
  // no binary rounding can move a tie: the first three digits, plus one when the fourth is 5 or
  // more. A fraction from .9995 on gives 1000; the second is left as it is, since no part of a
  // time is range-checked.
  int millisecond = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    millisecond = millisecond * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  }
  if (fraction.size() > 3 && fraction[3] >= '5') ++millisecond;
  time.millisecond = millisecond;
  return time;
}

std::optional<Date> parseDate(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  const auto day = twoCharInteger(text[0], text[1]);
  const auto month = twoCharInteger(text[2], text[3]);
  const auto year = twoCharInteger(text[4], text[5]);
  if (!day || !month || !year) return std::nullopt;
  return Date{*day, *month, *year};
}

}  // namespace navtap::nmea
