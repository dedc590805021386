// The text of a double in a position report: 8 significant digits, %g style.
#pragma once

#include <string>

namespace app {

// NaN, +Inf, -Inf; otherwise correctly rounded to 8 significant digits (ties to even), trailing
// zeros dropped, exponent form when the exponent is below -4 or at least 8: 48.1173, 1e-05,
// 1.2345679e+08, -0.
std::string formatGeneral8(double value);

}  // namespace app
