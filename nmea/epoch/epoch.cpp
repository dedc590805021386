#include "navtap/nmea/epoch.h"

#include <cstdint>

#include "nmea/types/type_table.h"

namespace navtap::nmea {

const char* sourceName(Source source) {
  if (source == Source::kCarried) return "carried";
  for (const TypeEntry& entry : builtInTypes()) {
    if (entry.index == static_cast<std::uint32_t>(source)) return entry.type.data();
  }
  return "";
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
