// Decoded values of the ship's instrument sentences: depth, heading, wind, weather, water
// speed, engines, rudders, transducers and the makers' attitude and inertial sensors. Text
// values are views into the line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace navtap::nmea {

// Depth in three units; the layout of DBK (below keel), DBS (below surface) and DBT (below
// transducer). Sounders often fill only some of them; the others are empty.
struct Depth {
  std::optional<double> depthFeet;
  std::optional<double> depthMeters;
  std::optional<double> depthFathoms;

  bool operator==(const Depth&) const = default;
};
struct Dbk : Depth {
  bool operator==(const Dbk&) const = default;
};
struct Dbs : Depth {
  bool operator==(const Dbs&) const = default;
};
struct Dbt : Depth {
  bool operator==(const Dbt&) const = default;
};

// $--DPT: depth of water, metres.
struct Dpt {
  std::optional<double> depth;       // relative to the transducer
  std::optional<double> offset;      // positive: to the water line, negative: to the keel
  std::optional<double> rangeScale;  // field 3, when sent

  bool operator==(const Dpt&) const = default;
};

// $--HDG: heading, deviation and variation, degrees.
struct Hdg {
  std::optional<double> heading;  // magnetic sensor heading
  std::optional<double> deviation;
  std::optional<char> deviationDirection;  // E or W
  std::optional<double> variation;
  std::optional<char> variationDirection;  // E or W

  bool operator==(const Hdg&) const = default;
};

// A heading in degrees; the layout of HDM (magnetic) and HDT (true).
struct Heading {
  std::optional<double> heading;

  bool operator==(const Heading&) const = default;
};
struct Hdm : Heading {
  bool operator==(const Hdm&) const = default;
};
struct Hdt : Heading {
  bool operator==(const Hdt&) const = default;
};

// $--HSC: heading steering command, degrees.
struct Hsc {
  std::optional<double> trueHeading;
  std::optional<double> magneticHeading;

  bool operator==(const Hsc&) const = default;
};

// $--MDA: meteorological composite.
struct Mda {
  std::optional<double> pressureInches;  // inches of mercury
  std::optional<double> pressureBars;
  std::optional<double> airTemperature;    // degrees C
  std::optional<double> waterTemperature;  // degrees C
  std::optional<double> relativeHumidity;  // percent
  std::optional<double> absoluteHumidity;  // percent
  std::optional<double> dewPoint;          // degrees C
  std::optional<double> trueWindDirection;
  std::optional<double> magneticWindDirection;
  std::optional<double> windSpeedKnots;
  std::optional<double> windSpeedMps;  // metres per second

  bool operator==(const Mda&) const = default;
};

// A temperature, degrees C; the layout of MTA (air) and MTW (water).
struct Temperature {
  std::optional<double> temperature;

  bool operator==(const Temperature&) const = default;
};
struct Mta : Temperature {
  bool operator==(const Mta&) const = default;
};
struct Mtw : Temperature {
  bool operator==(const Mtw&) const = default;
};

// $--MWD: wind direction and speed.
struct Mwd {
  std::optional<double> trueWindDirection;
  std::optional<double> magneticWindDirection;
  std::optional<double> windSpeedKnots;
  std::optional<double> windSpeedMps;

  bool operator==(const Mwd&) const = default;
};

// $--MWV: wind speed and angle.
struct Mwv {
  std::optional<double> windAngle;  // degrees from the bow
  std::optional<char> reference;    // R relative, T true
  std::optional<double> windSpeed;  // in the unit of field 4, which is not examined
  std::optional<char> status;       // A valid, V invalid

  bool operator==(const Mwv&) const = default;
};

// Wind off the bow; the layout of VWR (relative) and VWT (true).
struct Wind {
  std::optional<double> windAngle;    // 0 to 180 degrees
  std::optional<char> windDirection;  // L left, R right of the bow
  std::optional<double> windSpeedKnots;
  std::optional<double> windSpeedMps;
  std::optional<double> windSpeedKph;

  bool operator==(const Wind&) const = default;
};
struct Vwr : Wind {
  bool operator==(const Vwr&) const = default;
};
struct Vwt : Wind {
  bool operator==(const Vwt&) const = default;
};

// $--ROT: rate of turn.
struct Rot {
  std::optional<double> rateOfTurn;  // degrees per minute, negative: bow turns to port
  std::optional<char> status;        // A valid, V invalid

  bool operator==(const Rot&) const = default;
};

// $--RPM: revolutions.
struct Rpm {
  std::optional<char> source;  // S shaft, E engine
  std::optional<std::int64_t> engineNumber;
  std::optional<double> speed;  // revolutions per minute
  std::optional<double> pitch;  // percent of maximum, negative: astern
  std::optional<char> status;

  bool operator==(const Rpm&) const = default;
};

// $--RSA: rudder sensor angle.
struct Rsa {
  std::optional<double> starboardRudderAngle;  // or the single rudder; negative: turn to port
  std::optional<char> starboardRudderStatus;
  std::optional<double> portRudderAngle;
  std::optional<char> portRudderStatus;

  bool operator==(const Rsa&) const = default;
};

// $--THS: true heading and status.
struct Ths {
  std::optional<double> heading;  // degrees true
  std::optional<char> mode;       // A autonomous, E estimated, M manual, S simulator, V not valid

  bool operator==(const Ths&) const = default;
};

// $--VBW: dual ground/water speed, knots.
struct Vbw {
  std::optional<double> longitudinalWaterSpeed;  // negative: astern
  std::optional<double> transverseWaterSpeed;    // negative: port
  std::optional<char> waterSpeedStatus;
  std::optional<double> longitudinalGroundSpeed;
  std::optional<double> transverseGroundSpeed;
  std::optional<char> groundSpeedStatus;
  std::optional<double> sternWaterSpeed;  // fields 7 to 10, when sent
  std::optional<char> sternWaterSpeedStatus;
  std::optional<double> sternGroundSpeed;
  std::optional<char> sternGroundSpeedStatus;

  bool operator==(const Vbw&) const = default;
};

// $--VDR: set and drift.
struct Vdr {
  std::optional<double> trueSet;  // direction of the current, degrees true
  std::optional<double> magneticSet;
  std::optional<double> drift;  // knots

  bool operator==(const Vdr&) const = default;
};

// $--VHW: water speed and heading.
struct Vhw {
  std::optional<double> trueHeading;
  std::optional<double> magneticHeading;
  std::optional<double> waterSpeedKnots;
  std::optional<double> waterSpeedKph;

  bool operator==(const Vhw&) const = default;
};

// $--VLW: dual ground/water distance, nautical miles.
struct Vlw {
  std::optional<double> totalWaterDistance;
  std::optional<double> waterDistanceSinceReset;
  std::optional<double> totalGroundDistance;  // fields 5 and 7, when sent
  std::optional<double> groundDistanceSinceReset;

  bool operator==(const Vlw&) const = default;
};

// $--VPW: speed measured parallel to the wind.
struct Vpw {
  std::optional<double> speedKnots;  // negative: downwind
  std::optional<double> speedMps;

  bool operator==(const Vpw&) const = default;
};

// One quadruple of an XDR sentence; its unit field is not examined.
struct XdrMeasurement {
  std::string_view transducerType;  // A angle, C temperature, G generic, P pressure, ...
  std::optional<double> measurement;
  std::string_view transducerId;

  bool operator==(const XdrMeasurement&) const = default;
};

// $--XDR: transducer measurements.
struct Xdr {
  std::vector<XdrMeasurement> measurements;

  bool operator==(const Xdr&) const = default;
};

// $PHTRO: pitch and roll, degrees, unsigned with their senses.
struct Htro {
  std::optional<double> pitch;
  std::optional<char> pitchDirection;  // M or P
  std::optional<double> roll;
  std::optional<char> rollDirection;  // B or T

  bool operator==(const Htro&) const = default;
};

// $PRDID: pitch, roll and heading, degrees.
struct Rdid {
  std::optional<double> pitch;
  std::optional<double> roll;
  std::optional<double> heading;

  bool operator==(const Rdid&) const = default;
};

// $PSKPDPT: depth of water from one of several transducers, metres.
struct Skpdpt {
  std::optional<double> depth;
  std::optional<double> offset;
  std::optional<double> rangeScale;
  std::optional<std::int64_t> echoStrength;  // 0 to 9
  std::optional<std::int64_t> channelNumber;
  std::string_view transducerLocation;  // FWD, AFT, PORT, STB

  bool operator==(const Skpdpt&) const = default;
};

// $PSONCMS: inertial sensor data.
struct Soncms {
  std::optional<double> quaternion1;
  std::optional<double> quaternion2;
  std::optional<double> quaternion3;
  std::optional<double> quaternion4;
  std::optional<double> accelerationX;
  std::optional<double> accelerationY;
  std::optional<double> accelerationZ;
  std::optional<double> rateOfTurnX;
  std::optional<double> rateOfTurnY;
  std::optional<double> rateOfTurnZ;
  std::optional<double> magneticFieldX;
  std::optional<double> magneticFieldY;
  std::optional<double> magneticFieldZ;
  std::optional<double> temperature;

  bool operator==(const Soncms&) const = default;
};

}  // namespace navtap::nmea
