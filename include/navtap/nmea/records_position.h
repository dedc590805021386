// Decoded values of the position sentences GGA, GLL and RMC, the ones navtap reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "navtap/nmea/values.h"

namespace navtap::nmea {

// $--GGA: global positioning system fix data.
struct Gga {
  std::optional<Time> time;
  std::optional<double> latitude;   // signed decimal degrees, north positive
  std::optional<double> longitude;  // signed decimal degrees, east positive
  // 0 no fix, 1 GPS, 2 differential GPS, 3 PPS, 4 RTK, 5 float RTK, 6 estimated
  std::optional<char> fixQuality;
  std::optional<std::int64_t> satellitesInUse;
  std::optional<double> hdop;
  std::optional<double> altitude;
  std::optional<double> separation;
  // Text, not numbers, unlike every other value of a record: fields 13 and 14 are kept as the
  // talker sent them, unchecked, and empty when it left them empty.
  std::string_view dgpsAge;
  std::string_view dgpsStationId;

  bool operator==(const Gga&) const = default;
};

// $--GLL: geographic position.
struct Gll {
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<Time> time;
  std::optional<char> validity;  // A valid, V not valid
  std::string_view faaMode;      // field 7, when sent

  bool operator==(const Gll&) const = default;
};

// $--RMC: recommended minimum specific GNSS data.
struct Rmc {
  std::optional<Time> time;
  std::optional<char> validity;  // A valid, V not valid
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<double> speed;   // knots
  std::optional<double> course;  // degrees
  std::optional<Date> date;
  std::optional<double> variation;         // negative when the direction is W
  std::optional<char> variationDirection;  // E or W
  std::string_view faaMode;                // field 12, when sent
  // Field 13, when sent: S safe, C caution, U unsafe, V not valid.
  std::optional<char> navigationStatus;

  bool operator==(const Rmc&) const = default;
};

}  // namespace navtap::nmea
