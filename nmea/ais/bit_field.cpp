// The conversions of the field kinds that are not templates.
#include "nmea/ais/bit_field.h"

#include <cstdlib>

namespace navtap::ais::detail {

std::optional<double> scaledValue(std::int64_t raw, double scale, std::int64_t notAvailable,
                                  std::int64_t validMagnitude, double bias) {
  if (raw == notAvailable) return std::nullopt;
  if ((raw < 0 ? -raw : raw) > validMagnitude) return std::nullopt;
  return static_cast<double>(raw) * scale + bias;
}

RateOfTurn rateOfTurn(std::int64_t raw) {
  if (raw == -128) return {};
  if (raw == 127) return {Turning::kRightFast, std::nullopt};
  if (raw == -127) return {Turning::kLeftFast, std::nullopt};
  const double root = static_cast<double>(raw) / 4.733;
  return {Turning::kRate, raw < 0 ? -root * root : root * root};
}

std::size_t trimmedLength(std::string_view rawText) {
  std::size_t length = rawText.find('@');
  if (length == std::string_view::npos) length = rawText.size();
  while (length > 0 && rawText[length - 1] == ' ') --length;
  return length;
}

}  // namespace navtap::ais::detail
