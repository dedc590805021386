#include "tools/sim/receiver.h"

#include <cmath>
#include <numbers>

namespace navtap::sim {
namespace {

// A smooth stand-in for the geoid's height over the ellipsoid (the real one lies between about
// -106 and +85 m), so that each place has its own steady value.
double geoidSeparation(double latitude, double longitude) {
  constexpr double kRad = std::numbers::pi / 180;
  return 30 * std::sin(2 * latitude * kRad) * std::cos(longitude * kRad) +
         15 * std::sin(3 * longitude * kRad);
}

}  // namespace

Receiver::Receiver(const ReceiverSettings& settings)
    : systems_(settings.systems),
      random_(settings.seed),
      track_(settings.latitude, settings.longitude, random_),
      sky_(settings.systems, settings.startUtc, random_),
      startUtc_(settings.startUtc),
      firstFix_(random_.wholeBetween(4, 7)) {}

Epoch Receiver::next() {
  ++epoch_;
  if (epoch_ > 1) track_.advance();
  Epoch e;
  e.number = epoch_;
  e.utc = startUtc_ + epoch_ - 1;
  e.motion = track_.now();
  e.satellites = sky_.view(epoch_ - 1, e.motion.latitude, e.motion.longitude, e.motion.altitude);
  for (const SatelliteView& s : e.satellites) e.used += s.used;
  e.fix = epoch_ >= firstFix_ && e.used >= 4;
  if (!e.fix) {
    for (SatelliteView& s : e.satellites) s.used = false;
    e.used = 0;
    return e;
  }
  e.dops = dilutions(e.satellites);
  e.separation = geoidSeparation(e.motion.latitude, e.motion.longitude);
  return e;
}

}  // namespace navtap::sim
