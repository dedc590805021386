// A set of satellites by system and number within the system, as bits: the quick answer to
// "is it there?" over an epoch's sky or used list, which a scan would give in time of their size.
// The bits may live elsewhere (the assembler keeps them in its object).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "navtap/nmea/sky.h"

namespace navtap::nmea {

constexpr int kSetMaxId = 1023;
using SatelliteBits = std::array<std::uint64_t, 7 * (kSetMaxId + 1) / 64>;

class SatelliteSet {
 public:
  explicit SatelliteSet(SatelliteBits& bits) : bits_(bits) {}

  void clear() { bits_.fill(0); }
  void insert(GnssSystem system, int id) {
    std::size_t i = index(system, id);
    if (i != kNone) bits_[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  bool contains(GnssSystem system, int id) const {
    std::size_t i = index(system, id);
    return i != kNone && (bits_[i / 64] >> (i % 64) & 1) != 0;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static std::size_t index(GnssSystem system, int id) {
    if (id < 0 || id > kSetMaxId) return kNone;
    return static_cast<std::size_t>(system) * (kSetMaxId + 1) + static_cast<std::size_t>(id);
  }
  SatelliteBits& bits_;
};

}  // namespace navtap::nmea
