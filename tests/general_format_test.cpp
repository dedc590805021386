// The 8-digit general form of the doubles in a position report.
#include "app/general_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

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
    EXPECT_EQ(app::formatGeneral8(c.value), c.want);
  }
}

}  // namespace
