// The sentence prefix that messages name: the talker followed by the data type, GPGGA or CCQ.
#pragma once

#include <string>
#include <string_view>

namespace navtap::nmea {

// Appends talker and type to out; gives out.
inline std::string& appendPrefix(std::string& out, std::string_view talker, std::string_view type) {
  return out.append(talker).append(type);
}

}  // namespace navtap::nmea
