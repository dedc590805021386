// The satellites above the receiver: circular orbits of the four global systems, the elevation
// and azimuth of each from where the receiver is, and the signal strength it hears from each.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/random.h"

namespace navtap::sim {

enum class System { kGps, kGlonass, kGalileo, kBeidou };

// How a system shows in the sentences.
struct SystemInfo {
  System system;
  std::string_view talker;  // of its GSV sentences
  int systemId;             // GSA field 18
  int signalId;             // the last GSV field: the civil signal on the first band
  std::string_view name;
};

const SystemInfo& info(System system);

// A receiver tracks at most this many satellites of one system, which bounds its GSA list and
// its GSV group (three sentences).
inline constexpr int kChannelsPerSystem = 12;

struct SatelliteView {
  System system;
  int id;         // as NMEA numbers it: GPS, Galileo, BeiDou from 1, GLONASS from 65
  int elevation;  // whole degrees, 0 to 90
  int azimuth;    // whole degrees true, 0 to 359
  int snr;        // dB-Hz; 0 while the satellite is not tracked
  bool used;      // in the fix
};

class Sky {
 public:
  // The systems' satellites with orbits placed by random; `utc` is the time of the first epoch.
  Sky(const std::vector<System>& systems, std::int64_t utc, base::Random& random);

  // The satellites in view at `seconds` after the first epoch, from the given position (degrees,
  // metres): per system at most kChannelsPerSystem, the highest, in order of system and id. Call
  // it once per epoch: the signals change from one call to the next, and each satellite is heard
  // only from its own epoch of acquisition on (the 1st to the 4th call).
  std::vector<SatelliteView> view(double seconds, double latitude, double longitude,
                                  double altitude);

 private:
  struct Orbit {
    System system;
    int id;
    double radius;       // metres
    double inclination;  // radians
    double node;         // right ascension of the ascending node, radians
    double phase;        // argument of latitude at the first epoch, radians
    double strength;     // this satellite's own offset to the signal, dB
    double drift = 0;    // the slowly wandering part of its signal, dB
    int fadeLeft = 0;    // epochs left in a fade (an obstacle in the way)
    int acquiredAt;      // epoch from which the receiver hears it
  };

  std::vector<Orbit> orbits_;
  base::Random& random_;
  double earthAngle_;  // rotation of the Earth at the first epoch, radians
  int epoch_ = 0;
};

// Dilutions of precision of the geometry of the used satellites; 99.99 each with fewer than
// four, or a geometry that fixes nothing.
struct Dops {
  double pdop = 99.99, hdop = 99.99, vdop = 99.99;
};
Dops dilutions(const std::vector<SatelliteView>& satellites);

}  // namespace navtap::sim
