// A latitude or longitude from its number field and hemisphere field.
#pragma once

#include <string_view>

#include "navtap/result.h"

namespace navtap::nmea {

// Signed decimal degrees (north and east positive) from the NMEA form (4916.45 N) or the
// degrees-minutes-seconds form (49°16'27"), range-checked by the hemisphere letter. The error's
// message is the reason alone, e.g. "cannot parse [4916.45 ], unknown format", and its details
// the reason and, for kUnknownFormat, the joined text; the caller puts them into the field error.
navtap::Result<double> parseCoordinate(std::string_view number, std::string_view hemisphere);

}  // namespace navtap::nmea
