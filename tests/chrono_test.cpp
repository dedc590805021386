// Time and Date as std::chrono values and back: the calendar's edges, what the parser accepts and
// the calendar refuses, the leap second, and the century of two-digit years.
#include "navtap/nmea/chrono.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <variant>

#include "navtap/nmea/parser.h"
#include "navtap/nmea/values.h"
#include "support/checksum.h"

namespace {

namespace nmea = navtap::nmea;
using namespace std::chrono;
using std::chrono::day;  // not std::chrono::days, the duration
using std::chrono::month;
using std::chrono::year;

// The pivot is 80: 80 to 99 count from 1900 and 0 to 79 from 2000, so 79 and 80 lie a century
// apart as 2079 and 1980. A number outside 0 to 99 gives no year instead of being wrapped into
// range.
TEST(FullYear, TwoDigitsTakeTheCenturyOfTheEpochs) {
  struct Row {
    int twoDigits;
    std::optional<int> full;
  };
  const Row rows[] = {{80, 1980}, {99, 1999},         {0, 2000},          {24, 2024},
                      {79, 2079}, {-1, std::nullopt}, {100, std::nullopt}};
  for (const Row& row : rows) {
    EXPECT_EQ(nmea::fullYear(row.twoDigits), row.full) << row.twoDigits;
  }
}

TEST(ChronoTime, TimesOfDayAndWhatNoDayHas) {
  struct Row {
    nmea::Time time;
    std::optional<milliseconds> since;  // empty: every form refuses it
  };
  // A millisecond field of 1000 is allowed and carries into the second, so 12:00:00 with 1000 is
  // 43,201,000 ms after midnight, while 1001 is refused. The carry must stay inside the day:
  // 23:59:59 with 1000 would make exactly 24 hours, which has no time of day.
  const Row rows[] = {
      {{0, 0, 0, 0}, milliseconds(0)},
      {{12, 35, 19, 0}, hours(12) + minutes(35) + seconds(19)},
      {{23, 59, 59, 999}, days(1) - milliseconds(1)},
      {{12, 0, 0, 1000}, hours(12) + seconds(1)},  // a fraction rounded up from .9995
      {{23, 59, 59, 1000}, std::nullopt},          // the next midnight
      {{23, 59, 60, 0}, std::nullopt},             // the leap second
      {{99, 60, 61, 0}, std::nullopt},
      {{24, 0, 0, 0}, std::nullopt},
      {{12, 60, 0, 0}, std::nullopt},
      {{12, 0, 0, 1001}, std::nullopt},
      {{-1, 0, 0, 0}, std::nullopt},
  };
  for (const Row& row : rows) {
    const nmea::Time& t = row.time;
    SCOPED_TRACE(testing::Message()
                 << t.hour << ':' << t.minute << ':' << t.second << '.' << t.millisecond);
    EXPECT_EQ(nmea::sinceMidnight(t), row.since);
    const auto hms = nmea::timeOfDay(t);
    // Presence is compared before the value is dereferenced below. A mismatch here ends the whole
    // test, so the rows after it are not run.
    ASSERT_EQ(hms.has_value(), row.since.has_value());
    if (!hms) continue;
    EXPECT_EQ(hms->to_duration(), *row.since);
    // Back: the same time, but with a carried millisecond written into the second.
    const std::optional<nmea::Time> back = nmea::nmeaTime(*row.since);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(nmea::sinceMidnight(*back), row.since);
    // The duration and the hh_mm_ss overloads must agree on the same time.
    EXPECT_EQ(nmea::nmeaTime(*hms), back);
    // A row with a carry cannot come back field by field: 12:00:00 with 1000 returns as 12:00:01
    // with 0.
    if (t.millisecond < 1000) {
      EXPECT_EQ(*back, t);
    }
  }
}

TEST(ChronoTime, DurationsOutsideOneDayHaveNoTime) {
  EXPECT_EQ(nmea::nmeaTime(milliseconds(-1)), std::nullopt);
  EXPECT_EQ(nmea::nmeaTime(days(1)), std::nullopt);
  // hh_mm_ss keeps the sign apart from its fields, so minus one hour shows hours() as 1. Reading
  // the fields alone would take it for 01:00:00.
  EXPECT_EQ(nmea::nmeaTime(hh_mm_ss<milliseconds>(-hours(1))), std::nullopt);
  EXPECT_EQ(nmea::nmeaTime(hh_mm_ss<milliseconds>(hours(25))), std::nullopt);
  EXPECT_EQ(nmea::nmeaTime(days(1) - milliseconds(1)), (nmea::Time{23, 59, 59, 999}));
}

TEST(ChronoDate, CalendarDatesAndWhatTheCalendarHasNot) {
  struct Row {
    nmea::Date date;
    std::optional<year_month_day> ymd;
  };
  // The year / month / day expressions do not validate, so a date the calendar lacks is expected
  // as an empty optional, not as a year_month_day whose ok() is false.
  const Row rows[] = {
      {{29, 2, 0}, year(2000) / 2 / 29},  // divisible by 400: a leap year
      {{29, 2, 24}, year(2024) / 2 / 29},   {{29, 2, 23}, std::nullopt},
      {{28, 2, 99}, year(1999) / 2 / 28},   {{1, 1, 80}, year(1980) / 1 / 1},
      {{31, 12, 79}, year(2079) / 12 / 31}, {{23, 3, 94}, year(1994) / 3 / 23},
      {{31, 2, 24}, std::nullopt},          {{31, 4, 24}, std::nullopt},
      {{1, 13, 24}, std::nullopt},          {{0, 1, 24}, std::nullopt},
      {{1, 0, 24}, std::nullopt},           {{1, 1, -1}, std::nullopt},  // a signed year field
  };
  for (const Row& row : rows) {
    const nmea::Date& d = row.date;
    SCOPED_TRACE(testing::Message() << d.day << '/' << d.month << '/' << d.year);
    EXPECT_EQ(nmea::yearMonthDay(d), row.ymd);
    if (row.ymd) {
      EXPECT_EQ(nmea::nmeaDate(*row.ymd), d);
    }
  }
}

// A year converts only if its last two digits lead back to it: 1979 would be written 79 and read
// as 2079, and 2080 would be written 80 and read as 1980. That leaves 1980 to 2079, whose two ends
// are accepted below.
TEST(ChronoDate, YearsWhoseTwoDigitsReadBackOtherwiseAreRefused) {
  EXPECT_EQ(nmea::nmeaDate(year(1979) / 12 / 31), std::nullopt);
  EXPECT_EQ(nmea::nmeaDate(year(2080) / 1 / 1), std::nullopt);
  EXPECT_EQ(nmea::nmeaDate(year(2100) / 2 / 29), std::nullopt);  // not ok(): no leap year
  EXPECT_EQ(nmea::nmeaDate(year(2024) / 2 / 30), std::nullopt);
  EXPECT_EQ(nmea::nmeaDate(year(2079) / 12 / 31), (nmea::Date{31, 12, 79}));
  EXPECT_EQ(nmea::nmeaDate(year(1980) / 1 / 1), (nmea::Date{1, 1, 80}));
}

// With a date at hand, a carry past midnight has somewhere to go: 23:59:59 with 1000 on 29
// February 2024 is the start of 1 March, although sinceMidnight refuses the same time on its own.
TEST(ChronoSysTime, DateAndTimeMakeOneInstant) {
  struct Row {
    nmea::Date date;
    nmea::Time time;
    std::optional<sys_time<milliseconds>> at;
  };
  const Row rows[] = {
      {{23, 3, 94},
       {12, 35, 19, 250},
       sys_days(year(1994) / 3 / 23) + hours(12) + minutes(35) + seconds(19) + milliseconds(250)},
      {{1, 1, 80}, {0, 0, 0, 0}, sys_days(year(1980) / 1 / 1)},
      {{31, 12, 79}, {23, 59, 59, 999}, sys_days(year(2080) / 1 / 1) - milliseconds(1)},
      {{29, 2, 24}, {23, 59, 59, 1000}, sys_days(year(2024) / 3 / 1)},  // rounded to the next day
      {{31, 12, 16}, {23, 59, 60, 0}, std::nullopt},  // a real leap second, which sys_time lacks
      {{31, 2, 24}, {12, 0, 0, 0}, std::nullopt},
      {{1, 1, 24}, {99, 60, 61, 0}, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.date.day << '/' << row.date.month << '/' << row.date.year << ' '
                 << row.time.hour << ':' << row.time.minute << ':' << row.time.second);
    EXPECT_EQ(nmea::sysTime(row.date, row.time), row.at);
    // The carried row is left out because its instant reads back as midnight of the following day,
    // not as the date and time it was made from.
    if (row.at && row.time.millisecond < 1000) {
      EXPECT_EQ(nmea::nmeaDateTime(*row.at), (nmea::DateTime{row.date, row.time}));
    }
  }
  // The first instant after the two-digit range, and on the next line the last one before it.
  EXPECT_EQ(nmea::nmeaDateTime(sys_days(year(2080) / 1 / 1)), std::nullopt);
  EXPECT_EQ(nmea::nmeaDateTime(sys_days(year(1980) / 1 / 1) - milliseconds(1)), std::nullopt);
  // A calendar day of any year, as a four-digit ZDA year gives one.
  EXPECT_EQ(nmea::sysTime(year(2100) / 3 / 1, nmea::Time{6, 0, 0, 0}),
            sys_days(year(2100) / 3 / 1) + hours(6));
  // This overload takes a full year, so the century rule does not apply, but the day must still
  // exist: 2100 is divisible by 100 and not by 400, so it has no 29 February.
  EXPECT_EQ(nmea::sysTime(year(2100) / 2 / 29, nmea::Time{6, 0, 0, 0}), std::nullopt);
}

TEST(ChronoSysTime, AParsedRmcGivesItsInstant) {
  const std::string line =
      test::sealed("$GPRMC,123519.25,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
  auto sentence = nmea::Parser().parse(line);
  ASSERT_TRUE(sentence.has_value()) << sentence.error().message;
  // std::get throws if the parser chose another sentence type, which fails the test.
  const auto& rmc = std::get<nmea::Rmc>(sentence->value);
  // 230394 is day 23, month 3, year 94, which becomes 1994, and the .25 of 123519.25 becomes 250
  // ms.
  EXPECT_EQ(nmea::sysTime(*rmc.date, *rmc.time), sys_days(year(1994) / 3 / 23) + hours(12) +
                                                     minutes(35) + seconds(19) + milliseconds(250));
}

}  // namespace
