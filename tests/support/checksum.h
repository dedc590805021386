// Test sentences with their checksum computed, so tables can show the fields alone.
#pragma once

#include <string>
#include <string_view>

#include "nmea/checksum.h"

namespace test {

// "$GPGGA,..." becomes "$GPGGA,...*47": the XOR of everything after the start character.
inline std::string sealed(std::string_view sentence) {
  auto digits = navtap::nmea::checksumText(navtap::nmea::xorChecksum(sentence.substr(1)));
  std::string out(sentence);
  out += '*';
  out.append(digits.data(), 2);
  return out;
}

}  // namespace test
