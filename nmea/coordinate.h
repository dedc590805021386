// A latitude or longitude from its number field and hemisphere field.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "navtap/nmea/field_reader.h"
#include "navtap/result.h"

namespace navtap::nmea {

// Signed decimal degrees (north and east positive) from the NMEA form (4916.45 N) or the
// degrees-minutes-seconds form (49°16'27"), range-checked by the hemisphere letter. The error's
// message is the reason alone, e.g. "cannot parse [4916.45 ], unknown format", and its details
// the reason and, for kUnknownFormat, the joined text; the caller puts them into the field error.
navtap::Result<double> parseCoordinate(std::string_view number, std::string_view hemisphere);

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
  auto value = parseCoordinate(number, hemisphere);
  if (!value) {
    const navtap::ErrorDetails& why = value.error().details;
    reader.failField(n, description, why.reason, why.text);
    return std::nullopt;
  }
  return *value;
}

}  // namespace navtap::nmea
