// Signed 64-bit decimal integers as NMEA fields and tag blocks write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace navtap::nmea {

// An optional + or - and one or more ASCII digits, nothing else, within the signed 64-bit
// range; leading zeros are fine. Nothing for any other text, the empty one included.
std::optional<std::int64_t> parseInteger(std::string_view text);

}  // namespace navtap::nmea
