#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "app/general_format.h"

namespace navtap::app {

// to_chars with a precision is the correctly rounded %.8g, with at least two exponent digits;
// it writes the sign itself. NaN and the infinities get the reports' own texts.
char* writeGeneral8(char* out, double value) {
  auto put = [&out](const char* text, std::size_t size) {
    std::memcpy(out, text, size);
    return out + size;
  };
  if (std::isnan(value)) return put("NaN", 3);  // whatever its sign bit
  if (std::isinf(value)) return value > 0 ? put("+Inf", 4) : put("-Inf", 4);
  const auto [end, ec] =
      std::to_chars(out, out + kMaxGeneral8, value, std::chars_format::general, 8);
  if (ec != std::errc()) return out;  // kMaxGeneral8 holds the longest text; this does not happen
  return end;
}

}  // namespace navtap::app
