// The texts gpsd writes beside the codes of the link management and binary application
// messages (type 23's stationtype_text, DAC 200 FI 10's shiptype_text, hazard_text and
// loaded_text, DAC 1 FI 31's scaled tendencies, precipitation and ice), word for word where
// gpsd's reading of the code is navtap's. Where it is not (FI 31's tendencies, FI 10's load
// status), the text is the one gpsd writes for navtap's reading; the manual page lists these.
#pragma once

#include <cstdint>
#include <string_view>

namespace navtap::ais_tool {

std::string_view stationTypeText(std::uint8_t type);
// ERI ship types (8000 to 8370); any other code gets gpsd's "Illegal ship type value.".
std::string_view eriShipTypeText(std::uint16_t type);
std::string_view hazardText(std::uint8_t hazard);
std::string_view loadedText(std::uint8_t loaded);
// DAC 1 FI 31's air pressure and water level tendencies: 0 steady, 1 decreasing, 2 increasing.
std::string_view tendencyText(std::uint8_t tendency);
std::string_view precipitationText(std::uint8_t type);
std::string_view iceText(std::uint8_t ice);

}  // namespace navtap::ais_tool
