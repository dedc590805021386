// The 8-digit general form of the doubles in a position report.
#include "app/general_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Case {
  double value;
  std::string_view want;
};

TEST(FormatGeneral8, Texts) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {48.11729999999999, "48.1173"},
      {11.516666666666667, "11.516667"},
      {-123.18533333333335, "-123.18533"},
      {49.274166666666666, "49.274167"},
      {12345678, "12345678"},
      {123456789, "1.2345679e+08"},
      {123456785, "1.2345678e+08"},  // an exact tie, to the even digit
      {123456795, "1.234568e+08"},   // an exact tie rounding up, trailing zero dropped
      {12345678.5, "12345678"},      // ties in the fixed form
      {12345679.5, "12345680"},
      {1234567.25, "1234567.2"},  // a tie below the units
      {1234567.75, "1234567.8"},
      {99999999.4, "99999999"},
      {99999999.5, "1e+08"},  // rounding carries into the exponent
      {359.99999999, "360"},
      {100000000, "1e+08"},
      {10000000, "10000000"},
      {100, "100"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {0.000099999999, "9.9999999e-05"},
      {0.0000999999999, "0.0001"},  // rounds up into the fixed form
      {0.00012345678, "0.00012345678"},
      {9.9999999e-15, "9.9999999e-15"},
      {1.5e-15, "1.5e-15"},
      {3.14159265358979, "3.1415927"},
      {1.0 / 3, "0.33333333"},
      {0.9, "0.9"},
      {99.99, "99.99"},
      {22.4, "22.4"},
      {84.4, "84.4"},
      {1e200, "1e+200"},
      {1e-200, "1e-200"},
      {-1e100, "-1e+100"},
      {std::numeric_limits<double>::max(), "1.7976931e+308"},
      {std::numeric_limits<double>::denorm_min(), "4.9406565e-324"},
      {0.0, "0"},
      {-0.0, "-0"},
      {8, "8"},
      {-1, "-1"},
      {kNaN, "NaN"},
      {-kNaN, "NaN"},
      {kInf, "+Inf"},
      {-kInf, "-Inf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(navtap::app::formatGeneral8(c.value), c.want);
  }
}

// --- agreement with to_chars, the correctly rounded %.8g, over many values -----------------

// to_chars with a precision, with the texts of the reports for NaN and the infinities.
std::string_view reference(double value, char (&buffer)[32]) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 8).ptr;
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

// Values per group; NAVTAP_FORMAT_VALUES sets it for a long run.
std::size_t valuesPerGroup() {
  if (const char* text = std::getenv("NAVTAP_FORMAT_VALUES")) {
    return static_cast<std::size_t>(std::strtoull(text, nullptr, 10));
  }
  return 500'000;
}

class Comparison {
 public:
  void check(double value) {
    ++checked_;
    char want[32];
    char got[navtap::app::kGeneral8Room];
    std::string_view expected = reference(value, want);
    std::string_view actual(got,
                            static_cast<std::size_t>(navtap::app::writeGeneral8(got, value) - got));
    if (actual != expected && ++mismatches_ <= 20) {
      ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint64_t>(value) << std::dec
                    << " (" << expected << "): got " << actual;
    }
  }
  // value and its neighbours, up to ulps steps away on either side.
  void checkAround(double value, int ulps) {
    double up = value;
    double down = value;
    check(value);
    for (int i = 0; i < ulps; ++i) {
      up = std::nextafter(up, std::numeric_limits<double>::infinity());
      down = std::nextafter(down, -std::numeric_limits<double>::infinity());
      check(up);
      check(down);
    }
  }
  std::size_t checked() const { return checked_; }

 private:
  std::size_t checked_ = 0;
  std::size_t mismatches_ = 0;
};

TEST(FormatGeneral8, AgreesWithToCharsOnRandomBitPatterns) {
  std::mt19937_64 random(1);
  Comparison c;
  for (std::size_t i = 0, n = valuesPerGroup(); i < n; ++i) {
    c.check(std::bit_cast<double>(random()));  // every exponent, NaNs and infinities included
  }
}

TEST(FormatGeneral8, AgreesWithToCharsFromTinyToHuge) {
  // Magnitudes spread evenly over the powers of ten around and across the range that the exact
  // path takes (about 1.8e-15 to 1e8), with both signs.
  std::mt19937_64 random(2);
  std::uniform_real_distribution<double> power(-18, 10);
  Comparison c;
  for (std::size_t i = 0, n = valuesPerGroup() * 2; i < n; ++i) {
    double v = std::pow(10.0, power(random));
    c.check((random() & 1) != 0 ? -v : v);
  }
}

TEST(FormatGeneral8, AgreesWithToCharsOnReportValues) {
  // What the decoders give for coordinates (ddmm.mmmmm, degrees + minutes / 60), and decimal
  // texts of up to ten digits such as HDOP, speed and course fields carry.
  std::mt19937_64 random(3);
  Comparison c;
  const std::size_t n = valuesPerGroup();
  for (std::size_t i = 0; i < n; ++i) {
    int decimals = static_cast<int>(random() % 7);
    double scale = std::pow(10.0, decimals);
    double raw = static_cast<double>(random() % static_cast<std::uint64_t>(18000 * scale)) / scale;
    double degrees = std::floor(raw / 100);
    double hundreds = 100 * degrees;
    double minutes = raw - hundreds;
    double value = degrees + minutes / 60;
    c.check(value);
    c.check(0 - value);
  }
  char text[32];
  for (std::size_t i = 0; i < n; ++i) {
    int digits = 1 + static_cast<int>(random() % 10);
    int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
    std::size_t size = 0;
    for (int d = 0; d < digits; ++d) {
      if (d == point && d > 0) text[size++] = '.';
      text[size++] = static_cast<char>('0' + random() % 10);
    }
    double value = 0;
    std::from_chars(text, text + size, value);
    c.check(value);
  }
  EXPECT_EQ(c.checked(), 3 * n);
}

// The exact ties between two 8-digit decimals with j decimals: (2R + 1) / (2 * 10^j) for an
// 8-digit R is a double when 2R + 1 = q * 5^j for an odd q, and it is then q / 2^(j + 1). The q
// for j, given 5^j, run from lowest for count numbers (the even ones among them give no tie).
struct TieNumerators {
  std::uint64_t lowest;
  std::uint64_t count;
};
TieNumerators tieNumerators(std::uint64_t fiveToJ) {
  const std::uint64_t lowest = (20'000'001 + fiveToJ - 1) / fiveToJ;
  const std::uint64_t highest = 199'999'999 / fiveToJ;
  return {lowest, highest >= lowest ? highest - lowest + 1 : 0};
}
double tieAt(std::uint64_t q, int j) { return std::ldexp(static_cast<double>(q), -(j + 1)); }

TEST(FormatGeneral8, AgreesWithToCharsOnTies) {
  // Each tie (tieNumerators) is checked with its neighbours, which must round away from it. For j
  // up to 3 a sample of the q, from 4 on all of them (j goes to 11, beyond which no 8-digit tie
  // exists below 10^8), and the integer ties above 10^8 as well.
  std::mt19937_64 random(4);
  Comparison c;
  std::uint64_t five = 1;
  for (int j = 0; j <= 11; ++j, five *= 5) {
    const auto [lowest, count] = tieNumerators(five);
    const bool all = j >= 4;
    const std::uint64_t picks = all ? count : std::min<std::uint64_t>(count, valuesPerGroup() / 4);
    for (std::uint64_t i = 0; i < picks; ++i) {
      std::uint64_t q = lowest + (all ? i : random() % count);
      if (q % 2 == 0) continue;
      c.checkAround(tieAt(q, j), 1);
    }
  }
  for (std::size_t i = 0, n = valuesPerGroup() / 4; i < n; ++i) {
    // 9 to 15 digit integers whose digits after the eighth are 5 then zeros.
    int extra = 1 + static_cast<int>(random() % 7);
    std::uint64_t r = 10'000'000 + random() % 90'000'000;
    std::uint64_t v = r * 10 + 5;
    for (int k = 1; k < extra; ++k) v *= 10;
    c.checkAround(static_cast<double>(v), 1);
  }
}

TEST(FormatGeneral8, AgreesWithToCharsWithinAThousandStepsOfTies) {
  // Most values are rounded from one double product, which lands on a tie only when the exact
  // product is on one or within half a step of it; a product rounded wrongly near a tie would
  // show within a few hundred steps of the double on either side. So every double up to 1100
  // steps from sampled ties, for each count of decimals j.
  std::mt19937_64 random(5);
  Comparison c;
  std::uint64_t five = 1;
  for (int j = 0; j <= 11; ++j, five *= 5) {
    const auto [lowest, count] = tieNumerators(five);
    for (int i = 0; i < 40; ++i) {
      const std::uint64_t q = (lowest + random() % count) | 1;
      c.checkAround(tieAt(q, j), 1100);
    }
  }
}

TEST(FormatGeneral8, AgreesWithToCharsAtExponentBoundaries) {
  // Around every power of ten a double reaches, and around 99999999.5 * 10^p, where rounding
  // carries into the next power: a few hundred doubles on either side of each.
  Comparison c;
  char text[32];
  for (int p = -323; p <= 308; ++p) {
    std::snprintf(text, sizeof text, "1e%d", p);
    double power = 0;
    std::from_chars(text, text + std::strlen(text), power);
    c.checkAround(power, 300);
    std::snprintf(text, sizeof text, "9.99999995e%d", p - 1);
    double carry = 0;
    if (std::from_chars(text, text + std::strlen(text), carry).ec == std::errc()) {
      c.checkAround(carry, 300);
    }
  }
  // The ends of the exact path's range, the smallest normal double and the largest one.
  c.checkAround(std::ldexp(1.0, -49), 1000);
  c.checkAround(std::ldexp(1.0, 27), 1000);
  c.checkAround(std::numeric_limits<double>::min(), 1000);
  c.checkAround(std::numeric_limits<double>::max(), 1000);
  c.checkAround(std::numeric_limits<double>::denorm_min(), 1000);
}

}  // namespace
