/*
 * Answers questions about an epoch's satellites by scanning its entries and gaps, where a
 * satellite has an entry for each signal it was reported on.
 */
#include <algorithm>
#include <array>

#include "navtap/nmea/sky.h"

namespace navtap::nmea {

// The names stand in the order of the enumerators, which index them unchecked.
const char* systemName(GnssSystem system) {
  constexpr std::array<const char*, 7> kNames{"GPS",    "SBAS", "GLONASS", "Galileo",
                                              "BeiDou", "QZSS", "NavIC"};
  return kNames[static_cast<std::size_t>(system)];
}

// Copies just the entries in use, so the cost follows the counts and not the capacity; what lies
// beyond them is stale.
Sky& Sky::operator=(const Sky& other) {
  if (this == &other) return *this;
  std::copy_n(other.satellites_.begin(), other.count_, satellites_.begin());
  count_ = other.count_;
  std::copy_n(other.gaps_.begin(), other.gapCount_, gaps_.begin());
  gapCount_ = other.gapCount_;
  present_ = other.present_;
  return *this;
}

bool Sky::incomplete(GnssSystem system) const {
  // A gap without a system may concern any, so it counts for whichever is asked.
  return std::any_of(gaps().begin(), gaps().end(),
                     [&](const SkyGap& gap) { return !gap.system || *gap.system == system; });
}

bool Sky::incomplete(GnssSystem system, std::optional<int> signal) const {
  return std::any_of(gaps().begin(), gaps().end(), [&](const SkyGap& gap) {
    // An empty signal matches only a gap without one.
    return (!gap.system || *gap.system == system) && gap.signal == signal;
  });
}

int Sky::inView() const {
  int n = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    const Satellite& s = satellites_[i];
    // Counts an entry only if it is its satellite's first, so GPS 5 on two signals adds one.
    n += find(s.system, s.id) == &s;
  }
  return n;
}

const Satellite* Sky::find(GnssSystem system, int id) const {
  for (const Satellite& s : satellites()) {
    if (s.system == system && s.id == id) return &s;
  }
  return nullptr;
}

const Satellite* Sky::find(GnssSystem system, int id, std::optional<int> signal) const {
  for (const Satellite& s : satellites()) {
    if (s.system == system && s.id == id && s.signal == signal) return &s;
  }
  return nullptr;
}

}  // namespace navtap::nmea
