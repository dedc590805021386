// The simulated receiver: the track and the sky together, epoch by epoch, with the state a
// receiver reports: no fix while it acquires satellites, then a fix whose quality follows the
// satellites it uses.
#pragma once

#include <cstdint>
#include <vector>

#include "base/random.h"
#include "tools/sim/sky.h"
#include "tools/sim/track.h"

namespace navtap::sim {

struct Epoch {
  int number = 0;        // from 1
  std::int64_t utc = 0;  // seconds since 1970
  bool fix = false;
  Motion motion;                          // meaningful with a fix
  double separation = 0;                  // geoid above the ellipsoid, metres
  std::vector<SatelliteView> satellites;  // in view, system by system
  Dops dops;
  int used = 0;  // satellites in the fix, all systems
};

struct ReceiverSettings {
  std::vector<System> systems;
  double latitude = 0, longitude = 0;  // degrees, where the track starts
  std::int64_t startUtc = 0;           // of epoch 1
  std::uint64_t seed = 0;
};

class Receiver {
 public:
  explicit Receiver(const ReceiverSettings& settings);

  const std::vector<System>& systems() const { return systems_; }
  // The next epoch, one second of receiver time after the one before.
  Epoch next();

 private:
  std::vector<System> systems_;
  base::Random random_;
  Track track_;
  Sky sky_;
  std::int64_t startUtc_;
  int epoch_ = 0;
  int firstFix_;  // the epoch of the first fix at the earliest
};

}  // namespace navtap::sim
