#include "tools/sim/track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace navtap::sim {
namespace {

constexpr double kEarthRadius = 6371000.0;  // metres
constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;
constexpr double kRad = std::numbers::pi / 180;

// The limits of a road vehicle: about 1 m/s² either way, a turn of at most 6° a second.
constexpr double kAccelerationKnots = 2.0;
constexpr double kTurnDegrees = 6.0;
constexpr double kClimbChange = 0.2;  // metres per second, per second

// Moves value towards target by at most step.
double towards(double value, double target, double step) {
  return value + std::clamp(target - value, -step, step);
}

// The signed smallest turn from one course to another, in (-180, 180].
double turn(double from, double to) {
  double d = std::fmod(to - from, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

double normalized(double degrees, double low, double period) {
  double d = std::fmod(degrees - low, period);
  if (d < 0) d += period;
  return d + low;
}

}  // namespace

Track::Track(double latitude, double longitude, base::Random& random) : random_(random) {
  now_.latitude = latitude;
  now_.longitude = longitude;
  now_.altitude = 520;
  now_.course = random_.between(0, 360);
  targetCourse_ = now_.course;
  // Under way already when the receiver starts, so its first fixes show it moving.
  now_.speedKnots = random_.between(15, 30);
  targetSpeed_ = now_.speedKnots;
  secondsToNewTarget_ = random_.wholeBetween(10, 30);
  secondsToNewClimb_ = random_.wholeBetween(20, 60);
}

void Track::chooseTargets() {
  if (random_.chance(0.15)) {
    targetSpeed_ = 0;  // a stop: lights, a junction
    secondsToNewTarget_ = random_.wholeBetween(4, 15);
    return;
  }
  targetSpeed_ = random_.between(8, kMaxSpeedKnots);
  targetCourse_ = normalized(now_.course + random_.between(-90, 90), 0, 360);
  secondsToNewTarget_ = random_.wholeBetween(8, 40);
}

void Track::advance() {
  if (--secondsToNewTarget_ <= 0) chooseTargets();
  if (--secondsToNewClimb_ <= 0) {
    targetClimb_ = random_.between(-1.5, 1.5);
    secondsToNewClimb_ = random_.wholeBetween(20, 60);
  }
  now_.speedKnots = std::clamp(
      towards(now_.speedKnots, targetSpeed_, kAccelerationKnots) + random_.between(-0.1, 0.1), 0.0,
      kMaxSpeedKnots);
  // A vehicle turns only while it rolls.
  if (now_.speedKnots > 1) {
    double step = std::clamp(turn(now_.course, targetCourse_), -kTurnDegrees, kTurnDegrees);
    now_.course = normalized(now_.course + step + random_.between(-0.3, 0.3), 0, 360);
  }
  climb_ = towards(climb_, targetClimb_, kClimbChange);
  double metres = now_.speedKnots * kMetresPerSecondPerKnot;
  // Height changes only with the distance driven: no road climbs on the spot.
  double rise = climb_ * std::min(1.0, metres / 10);
  now_.altitude = std::clamp(now_.altitude + rise, kMinAltitude, kMaxAltitude);
  now_ = moved(now_, metres);
}

Motion moved(const Motion& from, double metres) {
  double lat = from.latitude * kRad, lon = from.longitude * kRad, c = from.course * kRad;
  double d = metres / kEarthRadius;
  double lat2 = std::asin(std::sin(lat) * std::cos(d) + std::cos(lat) * std::sin(d) * std::cos(c));
  double lon2 = lon + std::atan2(std::sin(c) * std::sin(d) * std::cos(lat),
                                 std::cos(d) - std::sin(lat) * std::sin(lat2));
  Motion to = from;
  to.latitude = lat2 / kRad;
  to.longitude = normalized(lon2 / kRad, -180, 360);
  return to;
}

double distanceMetres(double lat1, double lon1, double lat2, double lon2) {
  double p1 = lat1 * kRad, p2 = lat2 * kRad;
  double dp = p2 - p1, dl = (lon2 - lon1) * kRad;
  double a = std::sin(dp / 2) * std::sin(dp / 2) +
             std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

double courseDegrees(double lat1, double lon1, double lat2, double lon2) {
  double p1 = lat1 * kRad, p2 = lat2 * kRad, dl = (lon2 - lon1) * kRad;
  double y = std::sin(dl) * std::cos(p2);
  double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  return normalized(std::atan2(y, x) / kRad, 0, 360);
}

}  // namespace navtap::sim
