// The texts gpsd writes beside some codes of AIS messages (status_text, shiptype_text,
// epfd_text, aid_type_text), word for word, so that a program that reads gpsd's output finds
// the same. A code the table lacks gets gpsd's text for it ("INVALID SHIP TYPE").
#pragma once

#include <cstdint>
#include <string_view>

namespace navtap::ais_tool {

std::string_view navigationalStatusText(std::uint8_t status);
std::string_view shipTypeText(std::uint8_t type);
std::string_view epfdText(std::uint8_t epfd);
std::string_view aidTypeText(std::uint8_t type);

}  // namespace navtap::ais_tool
