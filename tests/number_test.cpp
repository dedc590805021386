// Number fields: the accepted grammar, the nearest double, overflow against underflow.
#include "nmea/fields/number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "support/same_double.h"

namespace {

using test::sameDouble;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

struct Accepted {
  std::string_view text;
  double want;
};

TEST(ParseNumber, Accepted) {
  const Accepted cases[] = {
      // decimal
      {"0", 0.0},
      {"-0", -0.0},
      {"+0", 0.0},
      {"8", 8},
      {"08", 8},
      {"8.0", 8},
      {"0.9", 0.9},
      {"99.99", 99.99},
      {"12.5", 12.5},
      {".5", 0.5},
      {"5.", 5},
      {"+.5", 0.5},
      {"-.5", -0.5},
      {"-5.", -5},
      {"1e3", 1000},
      {"+1e3", 1000},
      {"1E3", 1000},
      {"1e+3", 1000},
      {"1e-3", 0.001},
      {"1.5e1", 15},
      {".5e1", 5},
      {"5.e1", 50},
      {"0.1", 0.1},
      {"545.4", 545.4},
      {"-123.18533333333335", -123.18533333333335},
      {"3.14159265358979", 3.14159265358979},
      {"1e+000000000000000000000000001", 10},
      {"0e999", 0},
      {"-0e999", -0.0},
      {"0.000e99999999999999999999", 0},
      // underscores between digits
      {"1_0.5", 10.5},
      {"1_000", 1000},
      {"0_1", 1},
      {"1.2_5", 1.25},
      {"1_2.3_4e1_0", 12.34e10},
      {"1e1_0", 1e10},
      // hexadecimal
      {"0x1p-1", 0.5},
      {"0X1P-1", 0.5},
      {"0x1p+1", 2},
      {"0x1p1", 2},
      {"0x1.8p1", 3},
      {"0x.8p0", 0.5},
      {"0x1.p0", 1},
      {"-0x1p0", -1},
      {"+0x1p0", 1},
      {"-0x0p0", -0.0},
      {"0xAp0", 10},
      {"0xfp0", 15},
      {"0xFFp0", 255},
      {"0x1ep0", 30},
      {"0x_1p0", 1},
      {"0x1_0p0", 16},
      {"0x1p1_0", 1024},
      {"0x1.fffffffffffffp1023", kMax},
      {"0x1p-1074", kTiny},
      {"0x0p99999", 0},
      // NaN and infinities
      {"NaN", kNaN},
      {"nan", kNaN},
      {"nAn", kNaN},
      {"Inf", kInf},
      {"inf", kInf},
      {"INF", kInf},
      {"+Inf", kInf},
      {"-Inf", -kInf},
      {"infinity", kInf},
      {"Infinity", kInf},
      {"+INFINITY", kInf},
      {"-infinity", -kInf},
      // the ends of the range
      {"1.7976931348623157e308", kMax},
      {"1.7976931348623158e308", kMax},
      {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
      {"1e-310", 1e-310},
      {"4.9e-324", kTiny},
      {"2.4703282292062328e-324", kTiny},  // just above half the smallest subnormal
      {"0x1.8p-1075", kTiny},
      // underflow gives the nearest double, zero with the text's sign
      {"2.4703282292062327e-324", 0.0},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"1e-99999999999999999999", 0.0},
      {"0x1p-1075", 0.0},  // a tie, to the even zero
      {"0x1p-1080", 0.0},
      {"-0x1p-1080", -0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = navtap::nmea::parseNumber(c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(sameDouble(*got, c.want));
  }
}

TEST(ParseNumber, Rejected) {
  const std::string_view cases[] = {
      // not a number at all
      "",
      "+",
      "-",
      ".",
      "+.",
      "-.",
      "e3",
      ".e3",
      "1,5",
      " 1",
      "1 ",
      "1 0",
      "1d",
      "1.5f",
      "abc",
      "++1",
      "+-1",
      "--1",
      "12..45",
      "1.2.3",
      "0b1",
      "0o7",
      "\xD9\xA1",
      "\xC2\xBD",
      // exponents
      "1e",
      "1e+",
      "1e-",
      "1e1.5",
      "1e1e1",
      "1ee1",
      "e",
      "1p1",
      // underscores anywhere else than between two digits
      "1__0",
      "_1",
      "1_",
      "1_.5",
      "1._5",
      "1e_1",
      "1_e1",
      "1e1_",
      "+_1",
      "_",
      "._5",
      // hexadecimal
      "0x",
      "0X",
      "0x1",
      "0x1.8",
      "0xp1",
      "0x.p1",
      "0x1p",
      "0x1p+",
      "0x1p-",
      "0x__1p0",
      "0x_p0",
      "0x1_p0",
      "0x1p_1",
      "0x1.p",
      "0xgp0",
      "0x1e1",
      "00x1p0",
      "x1p0",
      "0x1p1.5",
      "0x1pa",
      "0x_.8p0",
      "0x1._8p0",
      "0x1p0x",
      // NaN takes no sign and no payload
      "+nan",
      "-nan",
      "-NaN",
      "nan(123)",
      "nan()",
      "nann",
      // infinities spelled otherwise
      "infinit",
      "infinityy",
      "in",
      "+in",
      "-i",
      "inff",
      "+-inf",
      // too large for a double
      "1e999",
      "-1e999",
      "1.7976931348623159e308",
      "1e309",
      "0x1p1024",
      "0x1.fffffffffffff8p1023",
      "-0x1p1024",
      "1e99999999999999999999",
  };
  for (std::string_view text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(navtap::nmea::parseNumber(text).has_value());
  }
}

// The first significant digit and the exponent together tell an overflow from an underflow,
// however many zeros stand in front.
TEST(ParseNumber, ManyDigits) {
  const std::string zeros(400, '0');
  struct Case {
    std::string text;
    double want;  // NaN for a rejected text
  };
  const Case cases[] = {
      {"1" + zeros + "e-100", 1e300},
      {"1" + zeros + "e-50", kNaN},  // 1e350
      {"0." + zeros + "1e100", 1e-301},
      {"0." + zeros + "1e-100", 0.0},
      {zeros + "1e-400", 0.0},
      {zeros + "1e400", kNaN},
      {"-0x" + zeros + "1p-1080", -0.0},
      {"0x0." + zeros + "1p1024", 0x1p-580},
      // underscores in a text too long for the stack copy
      {"1" + std::string(100, '0') + "_0", 1e101},
      {"0x1" + std::string(150, '0') + "_0p-600", 0x1p4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = navtap::nmea::parseNumber(c.text);
    if (std::isnan(c.want)) {
      EXPECT_FALSE(got.has_value());
    } else {
      ASSERT_TRUE(got.has_value());
      EXPECT_TRUE(sameDouble(*got, c.want));
    }
  }
}

// Underscores are permitted in a long text too, and are stripped before the conversion.
TEST(ParseNumber, LongTextWithUnderscores) {
  // 1, then 100 groups of 000, then an exponent; the first separator is the one varied.
  const auto longText = [](std::string_view firstSeparator) {
    std::string text = "1";
    text += firstSeparator;
    text += "000";
    for (int i = 1; i < 100; ++i) text += "_000";
    text += "e-300";
    return text;
  };
  const std::string single = longText("_");
  SCOPED_TRACE(single);
  const auto got = navtap::nmea::parseNumber(single);
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(sameDouble(*got, 1.0));
  EXPECT_FALSE(navtap::nmea::parseNumber(longText("__")).has_value());  // two in a row
}

}  // namespace
