// Decoded values of the navigation sentences: waypoints, routes, bearings, steering and own
// ship data. Text values are views into the line.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "navtap/nmea/values.h"

namespace navtap::nmea {

// $--AAM: waypoint arrival alarm.
struct Aam {
  std::string_view arrivalCircleEntered;  // A yes, V no
  std::string_view perpendicularPassed;   // A yes, V no
  double arrivalCircleRadius = 0;         // nautical miles
  std::string_view waypointId;
};

// $--APB: heading/track controller (autopilot) sentence B.
struct Apb {
  std::string_view status;           // A valid, V warning
  std::string_view cycleLockStatus;  // A valid or not used, V cycle lock warning
  double crossTrackError = 0;
  std::string_view steerDirection;  // L or R
  std::string_view arrivalCircleEntered;
  std::string_view perpendicularPassed;
  double bearingOriginToDestination = 0;
  std::string_view bearingOriginToDestinationType;  // M magnetic, T true
  std::string_view destinationWaypointId;
  double bearingPositionToDestination = 0;
  std::string_view bearingPositionToDestinationType;
  double headingToSteer = 0;
  std::string_view headingToSteerType;
  std::string_view faaMode;  // field 15, when sent
};

// Bearing and distance to a waypoint; the layout of BEC, BWC and BWR.
struct BearingDistance {
  Time time;
  double latitude = 0;  // of the waypoint
  double longitude = 0;
  double trueBearing = 0;      // degrees true
  double magneticBearing = 0;  // degrees magnetic
  double distance = 0;         // nautical miles
  std::string_view waypointId;
  std::string_view faaMode;  // field 13, when sent
};
struct Bec : BearingDistance {};  // $--BEC: dead reckoning
struct Bwc : BearingDistance {};  // $--BWC: great circle
struct Bwr : BearingDistance {};  // $--BWR: rhumb line

// Bearing from an origin waypoint to a destination waypoint; the layout of BOD and BWW.
struct WaypointBearing {
  double trueBearing = 0;
  double magneticBearing = 0;
  std::string_view destinationWaypointId;
  std::string_view originWaypointId;  // empty in GOTO mode
};
struct Bod : WaypointBearing {};  // $--BOD
struct Bww : WaypointBearing {};  // $--BWW, the newer name

// $--RMB: recommended minimum navigation information.
struct Rmb {
  std::string_view validity;   // A valid, V warning
  double crossTrackError = 0;  // nautical miles
  std::string_view steerDirection;
  std::string_view originWaypointId;
  std::string_view destinationWaypointId;
  double destinationLatitude = 0;
  double destinationLongitude = 0;
  double rangeToDestination = 0;    // nautical miles
  double bearingToDestination = 0;  // degrees true
  double closingVelocity = 0;       // knots
  std::string_view arrivalStatus;   // A arrival circle entered, V not
  std::string_view faaMode;         // field 14, when sent
};

// $--RTE: routes.
struct Rte {
  std::int64_t totalSentences = 0;
  std::int64_t sentenceNumber = 0;
  std::string_view mode;  // c complete route, w working route
  std::string_view routeId;
  std::vector<std::string_view> waypoints;  // the non-empty fields from 5 on
};

// $--WPL: waypoint location.
struct Wpl {
  double latitude = 0;
  double longitude = 0;
  std::string_view waypointId;
};

// $--XTE: cross-track error, measured.
struct Xte {
  std::string_view status;
  std::string_view cycleLockStatus;
  double crossTrackError = 0;
  std::string_view steerDirection;  // L or R
  std::string_view faaMode;         // field 6, when sent
};

// $--OSD: own ship data.
struct Osd {
  double heading = 0;                // degrees true
  std::string_view headingStatus;    // A valid, V invalid
  double course = 0;                 // degrees true
  std::string_view courseReference;  // B, M, W, R or P
  double speed = 0;
  std::string_view speedReference;
  double set = 0;  // degrees true
  double drift = 0;
};

}  // namespace navtap::nmea
