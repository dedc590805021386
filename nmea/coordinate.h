// A latitude or longitude from its number field and hemisphere field.
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

#include "navtap/nmea/field_reader.h"
#include "navtap/result.h"
#include "nmea/number.h"

namespace navtap::nmea {

// Signed decimal degrees (north and east positive) from the NMEA form (4916.45 N) or the
// degrees-minutes-seconds form (49°16'27"), range-checked by the hemisphere letter. The error's
// message is the reason alone, e.g. "cannot parse [4916.45 ], unknown format", and its details
// the reason and, for kUnknownFormat, the joined text; the caller puts them into the field error.
navtap::Result<double> parseCoordinate(std::string_view number, std::string_view hemisphere);

// The usual coordinate, a plain decimal ddmm.mmmm and one hemisphere letter within range, as
// parseCoordinate gives it, with no call and no Result between the field and the record;
// nothing for any other text, which parseCoordinate then takes (its errors included).
inline std::optional<double> plainCoordinate(std::string_view number, std::string_view hemisphere) {
  if (hemisphere.size() != 1 || number.empty()) return std::nullopt;
  const char letter = hemisphere[0];
  double limit;
  if (letter == 'N' || letter == 'S') {
    limit = 90;
  } else if (letter == 'E' || letter == 'W') {
    limit = 180;
  } else {
    return std::nullopt;
  }
  const bool negative = number[0] == '-';
  std::string_view digits = number;
  if (number[0] == '+' || negative) digits.remove_prefix(1);
  double v;
  if (!detail::fastDecimal(digits, v)) return std::nullopt;
  if (negative) v = -v;
  // The same steps as parseCoordinate's, one operation per statement (see there).
  const double degrees = std::floor(v / 100);
  const double hundreds = 100 * degrees;
  const double minutes = v - hundreds;
  const double magnitude = degrees + minutes / 60;
  const double value = (letter == 'S' || letter == 'W') ? 0 - magnitude : magnitude;
  if (value < -limit || value > limit) return std::nullopt;
  return value;
}

// FieldReader::coordinate, inline for the decoders' tables, so that the value reaches its record
// without a returned optional in between.
inline std::optional<double> readCoordinate(FieldReader& reader, std::size_t n,
                                            std::string_view description) {
  // Both fields are fetched before anything is converted, so a sentence that ends after the
  // number field fails under this pair's description, and under its first field's number.
  std::string_view number = reader.text(n, description);
  if (reader.failed()) return std::nullopt;  // missing, or an error kept before
  if (reader.count() <= n) {
    reader.failField(n, description, navtap::FieldReason::kIndexOutOfRange);
    return std::nullopt;
  }
  std::string_view hemisphere = reader.text(n + 1, description);
  // Two empty fields are a position the talker does not have. (Either alone is an error, and
  // white space alone reads as 0 in the degrees-minutes-seconds form: both have text.)
  if (number.empty() && hemisphere.empty()) return std::nullopt;
  if (auto value = plainCoordinate(number, hemisphere)) return value;
  auto value = parseCoordinate(number, hemisphere);
  if (!value) {
    const navtap::ErrorDetails& why = value.error().details;
    reader.failField(n, description, why.reason, why.text);
    return std::nullopt;
  }
  return *value;
}

}  // namespace navtap::nmea
