/*
 * Turns a source into its display name and searches the list of used satellites by system and
 * number.
 */
#include "navtap/nmea/epoch.h"

#include <array>

namespace navtap::nmea {

const char* sourceName(Source source) {
  constexpr std::array<const char*, 9> kNames{"",    "GGA", "GNS", "RMC",    "GLL",
                                              "VTG", "GSA", "ZDA", "carried"};
  // The enumerator's value is the index, so the names must stand in the order of Source's values.
  return kNames[static_cast<std::size_t>(source)];
}

bool UsedSatellites::contains(GnssSystem system, int id) const {
  for (std::size_t i = 0; i < count; ++i) {
    if (entries[i].system == system && entries[i].id == id) return true;
  }
  return false;
}

int UsedSatellites::countOf(GnssSystem system) const {
  int n = 0;
  for (std::size_t i = 0; i < count; ++i) n += entries[i].system == system;
  return n;
}

}  // namespace navtap::nmea
