// A latitude or longitude from its number field and hemisphere field.
//
// toCoordinate is the one conversion of the kind. Its first step takes the form nearly every pair
// has (ddmm.mmmm or dddmm.mmmm, no sign, and N, S, E or W, within range); every other pair goes on
// to the full reading of both forms and the reason of a refusal.
#pragma once

#include <cstdint>
#include <string_view>

#include "navtap/error.h"
#include "navtap/result.h"
#include "nmea/fields/number.h"

namespace navtap::nmea {

namespace detail {

// Every pair but the plain one's; why is the reason of a refusal.
bool otherCoordinateForms(std::string_view number, std::string_view hemisphere, double& value,
                          navtap::FieldReason& why);

// The plain pair: an unsigned plain decimal and one hemisphere letter, within range. The same
// steps as the full reading's, one operation per statement so that no two fuse into a
// multiply-add, but for the whole degrees: the quotient truncated by a conversion to an integer
// and back, which for a quotient from 0 to 10^13 (at most 15 digits over 100) is std::floor's
// double, +0 included.
[[gnu::always_inline]] inline bool plainCoordinate(std::string_view number,
                                                   std::string_view hemisphere, double& value) {
  if (hemisphere.size() != 1) return false;
  const char letter = hemisphere[0];
  double limit;
  if (letter == 'N' || letter == 'S') {
    limit = 90;
  } else if (letter == 'E' || letter == 'W') {
    limit = 180;
  } else {
    return false;
  }
  double v;
  if (!unsignedPlainDecimal(number.data(), number.data() + number.size(), v)) return false;
  const double quotient = v / 100;
  const double degrees = static_cast<double>(static_cast<std::int64_t>(quotient));
  const double hundreds = 100 * degrees;
  const double minutes = v - hundreds;
  const double magnitude = degrees + minutes / 60;
  // 0 - magnitude, not -magnitude: a zero coordinate in the south or west stays positive zero.
  const double signedValue = (letter == 'S' || letter == 'W') ? 0 - magnitude : magnitude;
  if (signedValue < -limit || signedValue > limit) return false;
  value = signedValue;
  return true;
}

}  // namespace detail

// Signed decimal degrees (north and east positive) from the NMEA form (4916.45 N) or the
// degrees-minutes-seconds form (49°16'27"), range-checked by the hemisphere letter, into value.
// False for any other pair, with why: kUnknownFormat, kLatitudeOutOfRange or
// kLongitudeOutOfRange. Two empty fields are the caller's no value.
[[gnu::always_inline]] inline bool toCoordinate(std::string_view number,
                                                std::string_view hemisphere, double& value,
                                                navtap::FieldReason& why) {
  return detail::plainCoordinate(number, hemisphere, value) ||
         detail::otherCoordinateForms(number, hemisphere, value, why);
}

// The same as a value, or the refusal: its message is the reason alone, e.g. "cannot parse
// [4916.45 ], unknown format", and its details the reason and, for kUnknownFormat, the joined
// text; a reader puts them into its field error.
navtap::Result<double> parseCoordinate(std::string_view number, std::string_view hemisphere);

// The refusal of a pair that toCoordinate refused for why.
navtap::Error coordinateRefusal(std::string_view number, std::string_view hemisphere,
                                navtap::FieldReason why);

}  // namespace navtap::nmea
