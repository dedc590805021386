// Civil dates as days since 1970-01-01 and back, as the simulator's clock and the benchmark
// corpus count them: the leap days of the Gregorian rules, the epoch's edge and years before it.
#include "base/civil_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct DateCase {
  int year, month, day;
  std::int64_t days;
};

TEST(CivilDate, DaysOfDatesAndBack) {
  const DateCase cases[] = {
      {1970, 1, 1, 0},       {1969, 12, 31, -1},    {1970, 3, 1, 59},        {2000, 2, 29, 11016},
      {2000, 3, 1, 11017},   {1900, 2, 28, -25509}, {1900, 3, 1, -25508},    {2024, 3, 15, 19797},
      {2024, 12, 31, 20088}, {1600, 1, 1, -135140}, {9999, 12, 31, 2932896}, {1, 1, 1, -719162},
      {0, 3, 1, -719468},  // the first day of the algorithms' first era
      {-1, 12, 31, -719529},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    EXPECT_EQ(navtap::base::daysFromCivil(c.year, c.month, c.day), c.days);
    int y = 0, m = 0, d = 0;
    navtap::base::civilFromDays(c.days, y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
  }
}

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int daysIn(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

TEST(CivilDate, EachDayFollowsTheOneBefore) {
  // From 1599-01-01 to 2401-01-01, across two 400-year eras: each day is the calendar's next date
  // after the one before, and gives its own number back.
  std::int64_t first = navtap::base::daysFromCivil(1599, 1, 1);
  int y = 1599, m = 1, d = 1;
  for (std::int64_t days = first; y < 2401; ++days) {
    int gotY = 0, gotM = 0, gotD = 0;
    navtap::base::civilFromDays(days, gotY, gotM, gotD);
    ASSERT_EQ(gotY, y) << days;
    ASSERT_EQ(gotM, m) << days;
    ASSERT_EQ(gotD, d) << days;
    ASSERT_EQ(navtap::base::daysFromCivil(y, m, d), days);
    if (++d > daysIn(y, m)) {
      d = 1;
      if (++m > 12) m = 1, ++y;
    }
  }
}

}  // namespace
