// Time (hhmmss.sss) and date (ddmmyy) fields.
#include "nmea/fields/time_date.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Runs parseTime and parseDate over tables of texts. Each loop checks first whether a value came
// back at all and reads the numbers only when the row expects one, so the zeros in a rejected row
// are fillers that are never compared. Six characters make three two-character numbers, and only
// the time may go on with a point and a fraction, which becomes milliseconds.
struct TimeCase {
  std::string_view text;
  bool ok;
  int hour, minute, second, millisecond;
};

TEST(ParseTime, Fields) {
  const TimeCase cases[] = {
      {"123519", true, 12, 35, 19, 0},
      {"123519.", true, 12, 35, 19, 0},
      {"123519.25", true, 12, 35, 19, 250},
      {"123519.2", true, 12, 35, 19, 200},
      {"123519.00", true, 12, 35, 19, 0},
      {"000000", true, 0, 0, 0, 0},
      {"996061", true, 99, 60, 61, 0},  // not range-checked
      // milliseconds rounded half away from zero, on the decimal digits themselves
      {"123519.0005", true, 12, 35, 19, 1},
      {"123519.0004999999", true, 12, 35, 19, 0},
      {"123519.1235", true, 12, 35, 19, 124},
      {"123519.9994", true, 12, 35, 19, 999},
      {"123519.12345678901234567890", true, 12, 35, 19, 123},
      // the fraction rounds up to a whole second: 1000 ms, and the second stays
      {"123559.9995", true, 12, 35, 59, 1000},
      // rejected
      {"12351", false, 0, 0, 0, 0},
      {"1235190", false, 0, 0, 0, 0},
      {"12:35:19", false, 0, 0, 0, 0},
      {"12351a", false, 0, 0, 0, 0},
      {"1235.19", false, 0, 0, 0, 0},
      {"123519..", false, 0, 0, 0, 0},
      {"123519.2.5", false, 0, 0, 0, 0},
      {"123519,25", false, 0, 0, 0, 0},
      {"123519.2a", false, 0, 0, 0, 0},
      {"123519.-1", false, 0, 0, 0, 0},
      {" 123519", false, 0, 0, 0, 0},
      {"123519 ", false, 0, 0, 0, 0},
      {"+12351", false, 0, 0, 0, 0},
      {"-12351", false, 0, 0, 0, 0},
      {".123519", false, 0, 0, 0, 0},
      {"\xEF\xBC\x91"
       "23519",
       false, 0, 0, 0, 0},  // a full-width digit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = navtap::nmea::parseTime(c.text);
    // ASSERT rather than EXPECT: got is dereferenced below, which needs a value. A mismatch ends
    // the whole test, so the rows after it do not run.
    ASSERT_EQ(got.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(got->hour, c.hour);
    EXPECT_EQ(got->minute, c.minute);
    EXPECT_EQ(got->second, c.second);
    EXPECT_EQ(got->millisecond, c.millisecond);
  }
}

// One row for parseDate. year is the two digits as read: 94 stays 94, with no century added.
struct DateCase {
  std::string_view text;
  bool ok;
  int day, month, year;
};

TEST(ParseDate, Fields) {
  // A sign may take the first place of a two-character number and leaves it one digit: "+1-2+3"
  // splits into +1, -2 and +3. "1+1299" splits into "1+", "12" and "99", and the sign in second
  // place rejects it.
  const DateCase cases[] = {
      {"311299", true, 31, 12, 99},
      {"230394", true, 23, 3, 94},
      {"010100", true, 1, 1, 0},
      {"000000", true, 0, 0, 0},
      {"999999", true, 99, 99, 99},  // not range-checked
      {"+1-2+3", true, 1, -2, 3},
      {"-0+0-0", true, 0, 0, 0},
      {"+91299", true, 9, 12, 99},
      // rejected
      {"3112", false, 0, 0, 0},
      {"3112999", false, 0, 0, 0},
      {"31129", false, 0, 0, 0},
      {"31.299", false, 0, 0, 0},
      {"31129a", false, 0, 0, 0},
      {"1+1299", false, 0, 0, 0},
      {"+-1299", false, 0, 0, 0},
      {"++1299", false, 0, 0, 0},
      {" 11299", false, 0, 0, 0},
      {"31 299", false, 0, 0, 0},
      {"31129 ", false, 0, 0, 0},
      {"31/12/99", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = navtap::nmea::parseDate(c.text);
    ASSERT_EQ(got.has_value(), c.ok);
    if (!c.ok) continue;
    // Reached only for accepted rows, so got holds a date here.
    EXPECT_EQ(got->day, c.day);
    EXPECT_EQ(got->month, c.month);
    EXPECT_EQ(got->year, c.year);
  }
}

}  // namespace
