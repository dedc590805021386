#include "app/general_format.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace app {

std::string formatGeneral8(double value) {
  if (std::isnan(value)) return "NaN";  // whatever its sign bit
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  // to_chars with a precision is the correctly rounded %.8g: ties to even, trailing zeros
  // dropped, exponent form below 1e-4 and from 1e8 on (after rounding), with at least two
  // exponent digits; -0 keeps its sign. 8 significant digits need at most 15 characters.
  char buffer[32];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 8);
  if (ec != std::errc()) return {};  // the buffer is large enough; this does not happen
  return std::string(buffer, end);
}

}  // namespace app
