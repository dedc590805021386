// Field tables of the navigation sentences: waypoints, bearings, steering and own ship data.
// Unit letters that only repeat what the standard fixes have no row: they are never read.
#pragma once

#include "nmea/types/layout.h"

namespace navtap::nmea::layout {

// One row a line, as the field diagrams above them read.
// clang-format off

// $--AAM,A,A,x.x,N,c--c
inline constexpr auto kAam = fields<Aam>(
    enumeration(1, "arrival circle entered", &Aam::arrivalCircleEntered, "AV"),
    enumeration(2, "perpendicular passed", &Aam::perpendicularPassed, "AV"),
    number(3, "arrival circle radius", &Aam::arrivalCircleRadius),
    unit<Aam>(4, "N", &Aam::arrivalCircleRadius),
    text(5, "waypoint id", &Aam::waypointId)
);

// $--APB,A,A,x.x,a,N,A,A,x.x,a,c--c,x.x,a,x.x,a[,a]
inline constexpr auto kApb = fields<Apb>(
    enumeration(1, "status", &Apb::status, "AV"),
    enumeration(2, "cycle lock status", &Apb::cycleLockStatus, "AV"),
    number(3, "cross track error", &Apb::crossTrackError),
    enumeration(4, "steer direction", &Apb::steerDirection, "LR"),
    unit<Apb>(5, "N", &Apb::crossTrackError),
    enumeration(6, "arrival circle entered", &Apb::arrivalCircleEntered, "AV"),
    enumeration(7, "perpendicular passed", &Apb::perpendicularPassed, "AV"),
    number(8, "bearing origin to destination", &Apb::bearingOriginToDestination).circle(),
    text(9, "bearing origin to destination type", &Apb::bearingOriginToDestinationType),
    text(10, "destination waypoint id", &Apb::destinationWaypointId),
    number(11, "bearing position to destination", &Apb::bearingPositionToDestination).circle(),
    text(12, "bearing position to destination type", &Apb::bearingPositionToDestinationType),
    number(13, "heading to steer", &Apb::headingToSteer).circle(),
    text(14, "heading to steer type", &Apb::headingToSteerType),
    optional(text(15, "FAA mode", &Apb::faaMode))
);

// $--BEC / BWC / BWR,hhmmss.ss,llll.ll,a,yyyyy.yy,a,x.x,T,x.x,M,x.x,N,c--c[,a]
inline constexpr auto kBearingDistance = fields<BearingDistance>(
    time(1, "time", &BearingDistance::time),
    latitude(2, "latitude", &BearingDistance::latitude),
    longitude(4, "longitude", &BearingDistance::longitude),
    number(6, "true bearing", &BearingDistance::trueBearing).circle(),
    unit<BearingDistance>(7, "T", &BearingDistance::trueBearing),
    number(8, "magnetic bearing", &BearingDistance::magneticBearing).circle(),
    unit<BearingDistance>(9, "M", &BearingDistance::magneticBearing),
    number(10, "distance", &BearingDistance::distance),
    unit<BearingDistance>(11, "N", &BearingDistance::distance),
    text(12, "waypoint id", &BearingDistance::waypointId),
    optional(text(13, "FAA mode", &BearingDistance::faaMode))
);

// $--BOD / BWW,x.x,T,x.x,M,c--c,c--c
inline constexpr auto kWaypointBearing = fields<WaypointBearing>(
    number(1, "true bearing", &WaypointBearing::trueBearing).circle(),
    unit<WaypointBearing>(2, "T", &WaypointBearing::trueBearing),
    number(3, "magnetic bearing", &WaypointBearing::magneticBearing).circle(),
    unit<WaypointBearing>(4, "M", &WaypointBearing::magneticBearing),
    text(5, "destination waypoint id", &WaypointBearing::destinationWaypointId),
    text(6, "origin waypoint id", &WaypointBearing::originWaypointId)
);

// $--RMB,A,x.x,a,c--c,c--c,llll.ll,a,yyyyy.yy,a,x.x,x.x,x.x,A[,a]
inline constexpr auto kRmb = fields<Rmb>(
    enumeration(1, "validity", &Rmb::validity, "AV"),
    number(2, "cross track error", &Rmb::crossTrackError),
    enumeration(3, "steer direction", &Rmb::steerDirection, "LR"),
    text(4, "origin waypoint id", &Rmb::originWaypointId),
    text(5, "destination waypoint id", &Rmb::destinationWaypointId),
    latitude(6, "destination latitude", &Rmb::destinationLatitude),
    longitude(8, "destination longitude", &Rmb::destinationLongitude),
    number(10, "range to destination", &Rmb::rangeToDestination),
    number(11, "bearing to destination", &Rmb::bearingToDestination).circle(),
    number(12, "closing velocity", &Rmb::closingVelocity),
    enumeration(13, "arrival status", &Rmb::arrivalStatus, "AV"),
    optional(text(14, "FAA mode", &Rmb::faaMode))
);

// $--RTE,x.x,x.x,a,c--c,c--c,...,c--c: the waypoints are the non-empty fields from 5 on.
inline constexpr auto kRte = fields<Rte>(
    integer(1, "number of sentences", &Rte::totalSentences),
    integer(2, "sentence number", &Rte::sentenceNumber),
    text(3, "mode", &Rte::mode),
    text(4, "route id", &Rte::routeId),
    list(5, 0, "waypoint id", &Rte::waypoints, "waypoints", "waypoint")
);

// $--WPL,llll.ll,a,yyyyy.yy,a,c--c
inline constexpr auto kWpl = fields<Wpl>(
    latitude(1, "latitude", &Wpl::latitude),
    longitude(3, "longitude", &Wpl::longitude),
    text(5, "waypoint id", &Wpl::waypointId)
);

// $--XTE,A,A,x.x,a,N[,a]
inline constexpr auto kXte = fields<Xte>(
    enumeration(1, "status", &Xte::status, "AV"),
    enumeration(2, "cycle lock status", &Xte::cycleLockStatus, "AV"),
    number(3, "cross track error", &Xte::crossTrackError),
    enumeration(4, "steer direction", &Xte::steerDirection, "LR"),
    unit<Xte>(5, "N", &Xte::crossTrackError),
    optional(text(6, "FAA mode", &Xte::faaMode))
);

// $--OSD,x.x,A,x.x,a,x.x,a,x.x,x.x,a
inline constexpr auto kOsd = fields<Osd>(
    number(1, "heading", &Osd::heading).circle(),
    enumeration(2, "heading status", &Osd::headingStatus, "AV"),
    number(3, "course", &Osd::course).circle(),
    text(4, "course reference", &Osd::courseReference),
    number(5, "speed", &Osd::speed),
    text(6, "speed reference", &Osd::speedReference),
    number(7, "set", &Osd::set),
    number(8, "drift", &Osd::drift)
);

// clang-format on

}  // namespace navtap::nmea::layout
