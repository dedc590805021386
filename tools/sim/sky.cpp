#include "tools/sim/sky.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace navtap::sim {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180;
constexpr double kEarthRadius = 6371000.0;       // metres, a sphere is close enough for the sky
constexpr double kEarthGm = 3.986004418e14;      // m³/s²
constexpr double kEarthRotation = 7.2921159e-5;  // radians per second
constexpr double kSiderealDay = 86164.0905;      // seconds

// Each system as a Walker constellation: planes of evenly spaced satellites on circular orbits.
struct Constellation {
  System system;
  double radius;       // metres from the Earth's centre
  double inclination;  // degrees
  int planes;
  int perPlane;
  int firstId;  // NMEA numbering
  int ids;      // how many numbers the system has, of which the satellites take some
};

constexpr std::array<Constellation, 4> kConstellations{{
    {System::kGps, 26559700, 55.0, 6, 5, 1, 32},
    {System::kGlonass, 25508200, 64.8, 3, 8, 65, 24},
    {System::kGalileo, 29599800, 56.0, 3, 8, 1, 36},
    {System::kBeidou, 27906100, 55.0, 3, 8, 1, 63},
}};

constexpr std::array<SystemInfo, 4> kInfo{{
    {System::kGps, "GP", 1, 1, "GPS"},
    {System::kGlonass, "GL", 2, 1, "GLONASS"},
    {System::kGalileo, "GA", 3, 7, "Galileo"},
    {System::kBeidou, "BD", 4, 1, "BeiDou"},
}};

struct Vector {
  double x, y, z;
};

double dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

const SystemInfo& info(System system) { return kInfo[static_cast<std::size_t>(system)]; }

Sky::Sky(const std::vector<System>& systems, std::int64_t utc, base::Random& random)
    : random_(random) {
  earthAngle_ = std::fmod(static_cast<double>(utc), kSiderealDay) / kSiderealDay * 2 * kPi;
  for (System system : systems) {
    const Constellation& c = kConstellations[static_cast<std::size_t>(system)];
    // The numbers in use: a random choice from the system's range, as no two skies are alike.
    std::vector<int> ids;
    for (int i = 0; i < c.ids; ++i) ids.push_back(c.firstId + i);
    for (std::size_t i = ids.size() - 1; i > 0; --i) {
      std::swap(ids[i], ids[random_.next() % (i + 1)]);
    }
    double nodeOffset = random_.between(0, 2 * kPi);
    double phaseOffset = random_.between(0, 2 * kPi);
    std::size_t next = 0;
    for (int p = 0; p < c.planes; ++p) {
      for (int s = 0; s < c.perPlane; ++s) {
        Orbit o{};
        o.system = system;
        o.id = ids[next++];
        o.radius = c.radius;
        o.inclination = c.inclination * kRad;
        o.node = nodeOffset + 2 * kPi * p / c.planes;
        // Walker phasing: neighbouring planes shifted by a fraction of the in-plane spacing.
        o.phase = phaseOffset + 2 * kPi * s / c.perPlane + 2 * kPi * p / (c.planes * c.perPlane) +
                  random_.between(-0.05, 0.05);
        o.strength = random_.between(-3, 3);
        o.acquiredAt = random_.wholeBetween(1, 4);
        orbits_.push_back(o);
      }
    }
  }
  std::sort(orbits_.begin(), orbits_.end(), [](const Orbit& a, const Orbit& b) {
    return a.system != b.system ? a.system < b.system : a.id < b.id;
  });
}

std::vector<SatelliteView> Sky::view(double seconds, double latitude, double longitude,
                                     double altitude) {
  ++epoch_;
  double lat = latitude * kRad, lon = longitude * kRad;
  double r = kEarthRadius + altitude;
  Vector up{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
  Vector east{-std::sin(lon), std::cos(lon), 0};
  Vector north{-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
  double theta = earthAngle_ + kEarthRotation * seconds;

  std::vector<SatelliteView> all;
  for (Orbit& o : orbits_) {
    double u = o.phase + std::sqrt(kEarthGm / (o.radius * o.radius * o.radius)) * seconds;
    double ci = std::cos(o.inclination), si = std::sin(o.inclination);
    double cn = std::cos(o.node), sn = std::sin(o.node);
    // Inertial position, then turned with the Earth.
    double xi = o.radius * (std::cos(u) * cn - std::sin(u) * ci * sn);
    double yi = o.radius * (std::cos(u) * sn + std::sin(u) * ci * cn);
    double zi = o.radius * std::sin(u) * si;
    Vector s{xi * std::cos(theta) + yi * std::sin(theta),
             -xi * std::sin(theta) + yi * std::cos(theta), zi};
    Vector los{s.x - r * up.x, s.y - r * up.y, s.z - r * up.z};
    double range = std::sqrt(dot(los, los));
    double elevation = std::asin(dot(los, up) / range) / kRad;

    // The signal wanders slowly about its mean, and now and then an obstacle takes 12 dB away.
    o.drift = 0.9 * o.drift + random_.between(-0.7, 0.7);
    if (o.fadeLeft > 0) {
      --o.fadeLeft;
    } else if (random_.chance(0.01)) {
      o.fadeLeft = random_.wholeBetween(2, 8);
    }
    if (elevation < 0) continue;

    double azimuth = std::atan2(dot(los, east), dot(los, north)) / kRad;
    if (azimuth < 0) azimuth += 360;
    SatelliteView v{};
    v.system = o.system;
    v.id = o.id;
    v.elevation = std::clamp(static_cast<int>(std::lround(elevation)), 0, 90);
    v.azimuth = static_cast<int>(std::lround(azimuth)) % 360;
    double snr =
        24 + 22 * std::sin(elevation * kRad) + o.strength + o.drift - (o.fadeLeft > 0 ? 12 : 0);
    bool heard = epoch_ >= o.acquiredAt && elevation >= 3 && snr >= 18;
    v.snr = heard ? std::clamp(static_cast<int>(std::lround(snr)), 1, 99) : 0;
    v.used = heard && elevation >= 10 && v.snr >= 25;
    all.push_back(v);
  }

  // Per system the highest kChannelsPerSystem, back in order of id.
  std::vector<SatelliteView> shown;
  for (auto from = all.begin(); from != all.end();) {
    auto to = std::find_if(from, all.end(),
                           [&](const SatelliteView& v) { return v.system != from->system; });
    std::vector<SatelliteView> group(from, to);
    if (group.size() > kChannelsPerSystem) {
      std::nth_element(group.begin(), group.begin() + kChannelsPerSystem - 1, group.end(),
                       [](const SatelliteView& a, const SatelliteView& b) {
                         return a.elevation != b.elevation ? a.elevation > b.elevation
                                                           : a.id < b.id;
                       });
      group.resize(kChannelsPerSystem);
      std::sort(group.begin(), group.end(),
                [](const SatelliteView& a, const SatelliteView& b) { return a.id < b.id; });
    }
    shown.insert(shown.end(), group.begin(), group.end());
    from = to;
  }
  return shown;
}

Dops dilutions(const std::vector<SatelliteView>& satellites) {
  // Least squares over the used satellites' directions and one clock term: the dilutions are the
  // roots of the diagonal of (G^T G)^-1, with a row (-cos e sin a, -cos e cos a, -sin e, 1) each.
  double n[4][4] = {};
  int used = 0;
  for (const SatelliteView& s : satellites) {
    if (!s.used) continue;
    ++used;
    double e = s.elevation * kRad, a = s.azimuth * kRad;
    double g[4] = {-std::cos(e) * std::sin(a), -std::cos(e) * std::cos(a), -std::sin(e), 1};
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) n[i][j] += g[i] * g[j];
    }
  }
  Dops d;
  if (used < 4) return d;
  // Gauss-Jordan inversion with partial pivoting.
  double inv[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r) {
      if (std::fabs(n[r][c]) > std::fabs(n[pivot][c])) pivot = r;
    }
    if (std::fabs(n[pivot][c]) < 1e-9) return d;
    std::swap(n[c], n[pivot]);
    std::swap(inv[c], inv[pivot]);
    double p = n[c][c];
    for (int j = 0; j < 4; ++j) {
      n[c][j] /= p;
      inv[c][j] /= p;
    }
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      double f = n[r][c];
      for (int j = 0; j < 4; ++j) {
        n[r][j] -= f * n[c][j];
        inv[r][j] -= f * inv[c][j];
      }
    }
  }
  auto capped = [](double v) { return v > 0 && v < 99.99 ? v : 99.99; };
  d.hdop = capped(std::sqrt(inv[0][0] + inv[1][1]));
  d.vdop = capped(std::sqrt(inv[2][2]));
  d.pdop = capped(std::sqrt(inv[0][0] + inv[1][1] + inv[2][2]));
  return d;
}

}  // namespace navtap::sim
