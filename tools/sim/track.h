// Where the simulated receiver is and how it moves: a vehicle on the road, with speed, course
// and height that change smoothly, now and then a stop, one second per step.
#pragma once

#include "base/random.h"

namespace navtap::sim {

// The largest values the track ever takes, which bound how long a sentence can be.
inline constexpr double kMaxSpeedKnots = 60;
inline constexpr double kMinAltitude = -99;
inline constexpr double kMaxAltitude = 2999;

struct Motion {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
  double speedKnots = 0;
  double course = 0;    // degrees true, [0, 360)
  double altitude = 0;  // metres above mean sea level
};

class Track {
 public:
  // Starts at latitude, longitude (degrees), 520 m up, rolling at 15 to 30 knots.
  Track(double latitude, double longitude, base::Random& random);

  const Motion& now() const { return now_; }
  // One second on: speed and course first move towards their targets, then the position follows
  // the new speed along the new course.
  void advance();

 private:
  void chooseTargets();

  base::Random& random_;
  Motion now_;
  double targetSpeed_ = 0;
  double targetCourse_ = 0;
  double climb_ = 0;  // metres per second
  double targetClimb_ = 0;
  int secondsToNewTarget_ = 0;
  int secondsToNewClimb_ = 0;
};

// The point distance metres away from (latitude, longitude) along course, on a sphere of the
// Earth's mean radius; degrees in and out, longitude in [-180, 180).
Motion moved(const Motion& from, double metres);

// Distance in metres and initial course in degrees between two points, on the same sphere.
double distanceMetres(double lat1, double lon1, double lat2, double lon2);
double courseDegrees(double lat1, double lon1, double lat2, double lon2);

}  // namespace navtap::sim
