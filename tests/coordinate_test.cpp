// Coordinates from a number field and a hemisphere field: the NMEA form, the
// degrees-minutes-seconds form, the range check and the error reasons.
#include "nmea/fields/coordinate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "support/same_double.h"

namespace {

using test::sameDouble;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::string_view kLatitudeRange = "latitude is not in range (-90, 90)";
constexpr std::string_view kLongitudeRange = "longitude is not in range (-180, 180)";

struct Case {
  std::string_view number;
  std::string_view hemisphere;
  double want;
  std::string_view wantError;  // empty when the pair is accepted
};

void check(const Case& c) {
  SCOPED_TRACE(testing::Message() << "[" << c.number << "] [" << c.hemisphere << "]");
  const auto got = navtap::nmea::parseCoordinate(c.number, c.hemisphere);
  if (!c.wantError.empty()) {
    ASSERT_FALSE(got.has_value());
    EXPECT_EQ(got.error().message, c.wantError);
  } else {
    ASSERT_TRUE(got.has_value()) << got.error().message;
    EXPECT_TRUE(sameDouble(*got, c.want));
  }
}

TEST(ParseCoordinate, NmeaForm) {
  const Case cases[] = {
      {"4916.45", "N", 49.274166666666666, ""},
      {"12311.12", "W", -123.18533333333335, ""},
      {"3723.2475", "N", 37.387458333333335, ""},
      {"4807.038", "N", 48.11729999999999, ""},
      {"01131.000", "E", 11.516666666666667, ""},
      {"4916.45", "W", -49.274166666666666, ""},
      {"4916.45", "S", -49.274166666666666, ""},
      // minutes are not checked against 60; a negative number follows the same floor rule
      {"4975.00", "N", 50.25, ""},
      {"-4916.45", "N", -48.607499999999995, ""},
      // south and west of zero stay positive zero
      {"0000.0000", "S", 0.0, ""},
      {"00000.0000", "W", 0.0, ""},
      {"0", "N", 0.0, ""},
      // the number has the whole grammar of number fields
      {"1e3", "N", 10, ""},
      {"+4916.45", "N", 49.274166666666666, ""},
      {"4_916.45", "N", 49.274166666666666, ""},
      {"0x1p-1", "E", 0.5 / 60, ""},
      {"NaN", "N", kNaN, ""},  // NaN fails neither bound
      {"Inf", "N", kNaN, ""},  // inf - 100 * inf is NaN
      {"-Inf", "E", kNaN, ""},
      // the bounds themselves are accepted
      {"9000.0000", "S", -90, ""},
      {"9000.0000", "N", 90, ""},
      {"18000.0000", "E", 180, ""},
      {"18000.0000", "W", -180, ""},
      {"9000.0001", "N", 0, kLatitudeRange},
      {"9000.0001", "S", 0, kLatitudeRange},
      {"18000.0001", "E", 0, kLongitudeRange},
      {"18000.0001", "W", 0, kLongitudeRange},
      {"99999", "N", 0, kLatitudeRange},
      {"1e999", "N", 0, "cannot parse [1e999 N], unknown format"},
      // the letter decides the check, not the pair it stands in
      {"9100.00", "E", 91, ""},
      {"9100.00", "W", -91, ""},
      // neither form
      {"4916.45", "", 0, "cannot parse [4916.45 ], unknown format"},
      {"", "N", 0, "cannot parse [ N], unknown format"},
      {"4916.45", "n", 0, "cannot parse [4916.45 n], unknown format"},
      {"4916.45", "X", 0, "cannot parse [4916.45 X], unknown format"},
      {"4916.45", "NN", 0, "cannot parse [4916.45 NN], unknown format"},
      {"4916.45", "N ", 0, "cannot parse [4916.45 N ], unknown format"},
      {"4916.45", " N", 0, "cannot parse [4916.45  N], unknown format"},
      {"4916.45 ", "N", 0, "cannot parse [4916.45  N], unknown format"},
      {"49 16.45", "N", 0, "cannot parse [49 16.45 N], unknown format"},
      {"4916,45", "N", 0, "cannot parse [4916,45 N], unknown format"},
      {"4916.45N", "", 0, "cannot parse [4916.45N ], unknown format"},
      {"4916.45\t", "N", 0, "cannot parse [4916.45\t N], unknown format"},
  };
  for (const auto& c : cases) check(c);
}

TEST(ParseCoordinate, DegreesMinutesSeconds) {
  const Case cases[] = {
      {"49°16'27\"", "", 49.274166666666666, ""},
      {"49° 16' 27\"", "", 49.274166666666666, ""},
      {"49 °16 '27 \"", "", 49.274166666666666, ""},
      {"  49°16'27\"  ", "  ", 49.274166666666666, ""},
      {"27\"16'49°", "", 49.274166666666666, ""},  // the order of the units is free
      {"49°", "16'27\"", 49.274166666666666, ""},  // the hemisphere field may add groups
      {"49°16'", "27\"", 49.274166666666666, ""},
      {"49", "°16'27\"", 49.274166666666666, ""},
      {"49°", "", 49, ""},
      {"16'", "", 16.0 / 60, ""},
      {"27.5\"", "", 27.5 / 60 / 60, ""},
      {".5\"", "", 0.5 / 60 / 60, ""},
      {"5.\"", "", 5.0 / 60 / 60, ""},
      {"1°2°", "", 2, ""},  // a unit given twice keeps its last value
      {"0049°", "", 49, ""},
      {"200°", "", 200, ""},  // no range check without a hemisphere letter
      {"9223372036854775807°", "", 9223372036854775807.0, ""},
      // Unicode white space between the groups
      {"\xC2\xA0"
       "49\xE3\x80\x80°\t16'\n27\"\xE2\x80\xA8",
       "", 49.274166666666666, ""},
      // white space alone gives 0: two empty fields are a zero coordinate
      {"", "", 0.0, ""},
      {" ", "\t", 0.0, ""},
      {"\xE3\x80\x80", "", 0.0, ""},
      // with a hemisphere letter it is neither form
      {"49°16'27\"", "N", 0, "cannot parse [49°16'27\" N], unknown format"},
      {"49°16'27\"", "S", 0, "cannot parse [49°16'27\" S], unknown format"},
      // two numbers with only white space between them
      {"49 16°", "", 0, "cannot parse [49 16° ], unknown format"},
      {"49", "16°", 0, "cannot parse [49 16°], unknown format"},
      // a number left without its mark
      {"49°16", "", 0, "cannot parse [49°16 ], unknown format"},
      {"49", "", 0, "cannot parse [49 ], unknown format"},
      // a mark without its number
      {"°", "", 0, "cannot parse [° ], unknown format"},
      {"49°'", "", 0, "cannot parse [49°' ], unknown format"},
      {"\"", "", 0, "cannot parse [\" ], unknown format"},
      // degrees and minutes are whole numbers within 64 bits
      {"1.5°", "", 0, "cannot parse [1.5° ], unknown format"},
      {"1.5'", "", 0, "cannot parse [1.5' ], unknown format"},
      {"9223372036854775808°", "", 0, "cannot parse [9223372036854775808° ], unknown format"},
      // seconds have at least one digit and at most one point
      {"1.2.3\"", "", 0, "cannot parse [1.2.3\" ], unknown format"},
      {".\"", "", 0, "cannot parse [.\" ], unknown format"},
      // signs and any other character
      {"-49°", "", 0, "cannot parse [-49° ], unknown format"},
      {"+49°", "", 0, "cannot parse [+49° ], unknown format"},
      {"49°16'27\"x", "", 0, "cannot parse [49°16'27\"x ], unknown format"},
      {"49º", "", 0, "cannot parse [49º ], unknown format"},  // masculine ordinal, not degree
      // numeric characters other than ASCII digits
      {"49\xC2\xB2°", "", 0, "cannot parse [49\xC2\xB2° ], unknown format"},  // superscript two
      {"49\xC2\xBD°", "", 0, "cannot parse [49\xC2\xBD° ], unknown format"},  // one half
      {"\xD9\xA4\xD9\xA9°", "", 0, "cannot parse [\xD9\xA4\xD9\xA9° ], unknown format"},
      // bytes that are not UTF-8, a degree sign cut by the joining space included
      {"49\xC2", "\xB0", 0, "cannot parse [49\xC2 \xB0], unknown format"},
      {"49\xB0", "", 0, "cannot parse [49\xB0 ], unknown format"},
  };
  for (const auto& c : cases) check(c);
}

}  // namespace
