/*
 * Turns second counts into calendar fields and timestamp text into second counts, leaving the day
 * arithmetic to the base date functions. Parsing checks the shape first and the ranges second, so
 * malformed text and impossible dates get different errors.
 */
#include "tools/sim/utc.h"

#include <chrono>
#include <string>

#include "base/civil_date.h"
#include "tools/sim/number_text.h"

namespace navtap::sim {
namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Needs m in 1 to 12, as it indexes the table; parseUtc tests the month before calling.
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// A run of exactly `width` ASCII digits at `at`.
bool digitsAt(std::string_view text, std::size_t at, std::size_t width, int& value) {
  if (at + width > text.size()) return false;
  for (std::size_t i = at; i < at + width; ++i) {
    // Checking each character keeps out signs and spaces, so "+123" cannot pass as a year.
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return numberOf(text.substr(at, width), value);
}

}  // namespace

UtcTime utcFromSeconds(std::int64_t seconds) {
  // Division truncates towards zero, so negative counts are shifted to round down: -1 gives day -1
  // and inDay 86399, which is 23:59:59.
  std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  auto inDay = static_cast<int>(seconds - days * 86400);
  UtcTime t{};
  base::civilFromDays(days, t.year, t.month, t.day);
  t.hour = inDay / 3600;
  t.minute = inDay / 60 % 60;
  t.second = inDay % 60;
  return t;
}

navtap::Result<std::int64_t> parseUtc(std::string_view text) {
  std::string_view body = text;
  if (!body.empty() && body.back() == 'Z') body.remove_suffix(1);
  UtcTime t{};
  // The length test must come first: it makes the fixed indexes after it valid, even for empty
  // text.
  bool shaped = body.size() == 19 && body[4] == '-' && body[7] == '-' && body[10] == 'T' &&
                body[13] == ':' && body[16] == ':' && digitsAt(body, 0, 4, t.year) &&
                digitsAt(body, 5, 2, t.month) && digitsAt(body, 8, 2, t.day) &&
                digitsAt(body, 11, 2, t.hour) && digitsAt(body, 14, 2, t.minute) &&
                digitsAt(body, 17, 2, t.second);
  if (!shaped) {
    return navtap::Error{"'" + std::string(text) + "' is not a UTC time of the form " +
                         "YYYY-MM-DDTHH:MM:SSZ"};
  }
  // RMC carries a two-digit year and ZDA a four-digit one; before 1970 is no receiver's time.
  if (t.year < 1970 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > daysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59) {
    return navtap::Error{"'" + std::string(text) + "' is not a valid UTC time from 1970 on"};
  }
  return base::daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 +
         t.second;
}

std::int64_t utcNow() {
  using namespace std::chrono;
  // The cast drops the fraction of a second rather than rounding.
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace navtap::sim
