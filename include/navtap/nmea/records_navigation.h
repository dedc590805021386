// Decoded values of the navigation sentences: waypoints, routes, bearings, steering and own
// ship data. Text values are views into the line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "navtap/nmea/values.h"

namespace navtap::nmea {

// $--AAM: waypoint arrival alarm.
struct Aam {
  std::optional<char> arrivalCircleEntered;   // A yes, V no
  std::optional<char> perpendicularPassed;    // A yes, V no
  std::optional<double> arrivalCircleRadius;  // nautical miles
  std::string_view waypointId;

  bool operator==(const Aam&) const = default;
};

// $--APB: heading/track controller (autopilot) sentence B.
struct Apb {
  std::optional<char> status;           // A valid, V warning
  std::optional<char> cycleLockStatus;  // A valid or not used, V cycle lock warning
  std::optional<double> crossTrackError;
  std::optional<char> steerDirection;  // L or R
  std::optional<char> arrivalCircleEntered;
  std::optional<char> perpendicularPassed;
  std::optional<double> bearingOriginToDestination;
  std::string_view bearingOriginToDestinationType;  // M magnetic, T true
  std::string_view destinationWaypointId;
  std::optional<double> bearingPositionToDestination;
  std::string_view bearingPositionToDestinationType;
  std::optional<double> headingToSteer;
  std::string_view headingToSteerType;
  std::string_view faaMode;  // field 15, when sent

  bool operator==(const Apb&) const = default;
};

// Bearing and distance to a waypoint; the layout of BEC, BWC and BWR.
struct BearingDistance {
  std::optional<Time> time;
  std::optional<double> latitude;  // of the waypoint
  std::optional<double> longitude;
  std::optional<double> trueBearing;      // degrees true
  std::optional<double> magneticBearing;  // degrees magnetic
  std::optional<double> distance;         // nautical miles
  std::string_view waypointId;
  std::string_view faaMode;  // field 13, when sent

  bool operator==(const BearingDistance&) const = default;
};
struct Bec : BearingDistance {  // $--BEC: dead reckoning
  bool operator==(const Bec&) const = default;
};
struct Bwc : BearingDistance {  // $--BWC: great circle
  bool operator==(const Bwc&) const = default;
};
struct Bwr : BearingDistance {  // $--BWR: rhumb line
  bool operator==(const Bwr&) const = default;
};

// Bearing from an origin waypoint to a destination waypoint; the layout of BOD and BWW.
struct WaypointBearing {
  std::optional<double> trueBearing;
  std::optional<double> magneticBearing;
  std::string_view destinationWaypointId;
  std::string_view originWaypointId;  // empty in GOTO mode

  bool operator==(const WaypointBearing&) const = default;
};
struct Bod : WaypointBearing {  // $--BOD
  bool operator==(const Bod&) const = default;
};
struct Bww : WaypointBearing {  // $--BWW, the newer name
  bool operator==(const Bww&) const = default;
};

// $--RMB: recommended minimum navigation information.
struct Rmb {
  std::optional<char> validity;           // A valid, V warning
  std::optional<double> crossTrackError;  // nautical miles
  std::optional<char> steerDirection;
  std::string_view originWaypointId;
  std::string_view destinationWaypointId;
  std::optional<double> destinationLatitude;
  std::optional<double> destinationLongitude;
  std::optional<double> rangeToDestination;    // nautical miles
  std::optional<double> bearingToDestination;  // degrees true
  std::optional<double> closingVelocity;       // knots
  std::optional<char> arrivalStatus;           // A arrival circle entered, V not
  std::string_view faaMode;                    // field 14, when sent

  bool operator==(const Rmb&) const = default;
};

// $--RTE: routes.
struct Rte {
  std::optional<std::int64_t> totalSentences;
  std::optional<std::int64_t> sentenceNumber;
  std::string_view mode;  // c complete route, w working route
  std::string_view routeId;
  std::vector<std::string_view> waypoints;  // the non-empty fields from 5 on

  bool operator==(const Rte&) const = default;
};

// $--WPL: waypoint location.
struct Wpl {
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::string_view waypointId;

  bool operator==(const Wpl&) const = default;
};

// $--XTE: cross-track error, measured.
struct Xte {
  std::optional<char> status;
  std::optional<char> cycleLockStatus;
  std::optional<double> crossTrackError;
  std::optional<char> steerDirection;  // L or R
  std::string_view faaMode;            // field 6, when sent

  bool operator==(const Xte&) const = default;
};

// $--OSD: own ship data.
struct Osd {
  std::optional<double> heading;      // degrees true
  std::optional<char> headingStatus;  // A valid, V invalid
  std::optional<double> course;       // degrees true
  std::string_view courseReference;   // B, M, W, R or P
  std::optional<double> speed;
  std::string_view speedReference;
  std::optional<double> set;  // degrees true
  std::optional<double> drift;

  bool operator==(const Osd&) const = default;
};

}  // namespace navtap::nmea
