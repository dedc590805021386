#include <array>

#include "navtap/nmea/sky.h"

namespace navtap::nmea {

const char* systemName(GnssSystem system) {
  constexpr std::array<const char*, 7> kNames{"GPS",    "SBAS", "GLONASS", "Galileo",
                                              "BeiDou", "QZSS", "NavIC"};
  return kNames[static_cast<std::size_t>(system)];
}

bool Sky::incomplete(GnssSystem system) const {
  for (const SkyGap& gap : gaps()) {
    if (!gap.system || *gap.system == system) return true;
  }
  return false;
}

bool Sky::incomplete(GnssSystem system, std::optional<int> signal) const {
  for (const SkyGap& gap : gaps()) {
    if ((!gap.system || *gap.system == system) && gap.signal == signal) return true;
  }
  return false;
}

int Sky::inView() const {
  int n = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    bool seen = false;
    for (std::size_t j = 0; j < i && !seen; ++j) {
      seen =
          satellites_[j].system == satellites_[i].system && satellites_[j].id == satellites_[i].id;
    }
    n += !seen;
  }
  return n;
}

}  // namespace navtap::nmea
