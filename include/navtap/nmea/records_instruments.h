// Decoded values of the ship's instrument sentences: depth, heading, wind, weather, water
// speed, engines, rudders, transducers and the makers' attitude and inertial sensors. Text
// values are views into the line.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace navtap::nmea {

// Depth in three units; the layout of DBK (below keel), DBS (below surface) and DBT (below
// transducer). Sounders often fill only some of them; the others are 0.
struct Depth {
  double depthFeet = 0;
  double depthMeters = 0;
  double depthFathoms = 0;
};
struct Dbk : Depth {};
struct Dbs : Depth {};
struct Dbt : Depth {};

// $--DPT: depth of water, metres.
struct Dpt {
  double depth = 0;       // relative to the transducer
  double offset = 0;      // positive: to the water line, negative: to the keel
  double rangeScale = 0;  // field 3, when sent
};

// $--HDG: heading, deviation and variation, degrees.
struct Hdg {
  double heading = 0;  // magnetic sensor heading
  double deviation = 0;
  std::string_view deviationDirection;  // E or W
  double variation = 0;
  std::string_view variationDirection;  // E or W
};

// A heading in degrees; the layout of HDM (magnetic) and HDT (true).
struct Heading {
  double heading = 0;
};
struct Hdm : Heading {};
struct Hdt : Heading {};

// $--HSC: heading steering command, degrees.
struct Hsc {
  double trueHeading = 0;
  double magneticHeading = 0;
};

// $--MDA: meteorological composite.
struct Mda {
  double pressureInches = 0;  // inches of mercury
  double pressureBars = 0;
  double airTemperature = 0;    // degrees C
  double waterTemperature = 0;  // degrees C
  double relativeHumidity = 0;  // percent
  double absoluteHumidity = 0;  // percent
  double dewPoint = 0;          // degrees C
  double trueWindDirection = 0;
  double magneticWindDirection = 0;
  double windSpeedKnots = 0;
  double windSpeedMps = 0;  // metres per second
};

// A temperature, degrees C; the layout of MTA (air) and MTW (water).
struct Temperature {
  double temperature = 0;
};
struct Mta : Temperature {};
struct Mtw : Temperature {};

// $--MWD: wind direction and speed.
struct Mwd {
  double trueWindDirection = 0;
  double magneticWindDirection = 0;
  double windSpeedKnots = 0;
  double windSpeedMps = 0;
};

// $--MWV: wind speed and angle.
struct Mwv {
  double windAngle = 0;        // degrees from the bow
  std::string_view reference;  // R relative, T true
  double windSpeed = 0;        // in the unit of field 4, which is not examined
  std::string_view status;     // A valid, V invalid
};

// Wind off the bow; the layout of VWR (relative) and VWT (true).
struct Wind {
  double windAngle = 0;            // 0 to 180 degrees
  std::string_view windDirection;  // L left, R right of the bow
  double windSpeedKnots = 0;
  double windSpeedMps = 0;
  double windSpeedKph = 0;
};
struct Vwr : Wind {};
struct Vwt : Wind {};

// $--ROT: rate of turn.
struct Rot {
  double rateOfTurn = 0;    // degrees per minute, negative: bow turns to port
  std::string_view status;  // A valid, V invalid
};

// $--RPM: revolutions.
struct Rpm {
  std::string_view source;  // S shaft, E engine
  std::int64_t engineNumber = 0;
  double speed = 0;  // revolutions per minute
  double pitch = 0;  // percent of maximum, negative: astern
  std::string_view status;
};

// $--RSA: rudder sensor angle.
struct Rsa {
  double starboardRudderAngle = 0;  // or the single rudder; negative: turn to port
  std::string_view starboardRudderStatus;
  double portRudderAngle = 0;
  std::string_view portRudderStatus;
};

// $--THS: true heading and status.
struct Ths {
  double heading = 0;     // degrees true
  std::string_view mode;  // A autonomous, E estimated, M manual, S simulator, V not valid
};

// $--VBW: dual ground/water speed, knots.
struct Vbw {
  double longitudinalWaterSpeed = 0;  // negative: astern
  double transverseWaterSpeed = 0;    // negative: port
  std::string_view waterSpeedStatus;
  double longitudinalGroundSpeed = 0;
  double transverseGroundSpeed = 0;
  std::string_view groundSpeedStatus;
  double sternWaterSpeed = 0;  // fields 7 to 10, when sent
  std::string_view sternWaterSpeedStatus;
  double sternGroundSpeed = 0;
  std::string_view sternGroundSpeedStatus;
};

// $--VDR: set and drift.
struct Vdr {
  double trueSet = 0;  // direction of the current, degrees true
  double magneticSet = 0;
  double drift = 0;  // knots
};

// $--VHW: water speed and heading.
struct Vhw {
  double trueHeading = 0;
  double magneticHeading = 0;
  double waterSpeedKnots = 0;
  double waterSpeedKph = 0;
};

// $--VLW: dual ground/water distance, nautical miles.
struct Vlw {
  double totalWaterDistance = 0;
  double waterDistanceSinceReset = 0;
  double totalGroundDistance = 0;  // fields 5 and 7, when sent
  double groundDistanceSinceReset = 0;
};

// $--VPW: speed measured parallel to the wind.
struct Vpw {
  double speedKnots = 0;  // negative: downwind
  double speedMps = 0;
};

// One quadruple of an XDR sentence; its unit field is not examined.
struct XdrMeasurement {
  std::string_view transducerType;  // A angle, C temperature, G generic, P pressure, ...
  double measurement = 0;
  std::string_view transducerId;
};

// $--XDR: transducer measurements.
struct Xdr {
  std::vector<XdrMeasurement> measurements;
};

// $PHTRO: pitch and roll, degrees, unsigned with their senses.
struct Htro {
  double pitch = 0;
  std::string_view pitchDirection;  // M or P
  double roll = 0;
  std::string_view rollDirection;  // B or T
};

// $PRDID: pitch, roll and heading, degrees.
struct Rdid {
  double pitch = 0;
  double roll = 0;
  double heading = 0;
};

// $PSKPDPT: depth of water from one of several transducers, metres.
struct Skpdpt {
  double depth = 0;
  double offset = 0;
  double rangeScale = 0;
  std::int64_t echoStrength = 0;  // 0 to 9
  std::int64_t channelNumber = 0;
  std::string_view transducerLocation;  // FWD, AFT, PORT, STB
};

// $PSONCMS: inertial sensor data.
struct Soncms {
  double quaternion1 = 0;
  double quaternion2 = 0;
  double quaternion3 = 0;
  double quaternion4 = 0;
  double accelerationX = 0;
  double accelerationY = 0;
  double accelerationZ = 0;
  double rateOfTurnX = 0;
  double rateOfTurnY = 0;
  double rateOfTurnZ = 0;
  double magneticFieldX = 0;
  double magneticFieldY = 0;
  double magneticFieldZ = 0;
  double temperature = 0;
};

}  // namespace navtap::nmea
