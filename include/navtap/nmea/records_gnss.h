// Decoded values of the further GNSS sentences: DOP and satellites, course and speed, time and
// date, text, fix data, datum and Garmin's error estimate. Text values are views into the line.
// None of them allocates: the satellite lists are fixed inline arrays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "navtap/nmea/values.h"

namespace navtap::nmea {

// $--GSA: GNSS DOP and active satellites.
struct Gsa {
  std::string_view selectionMode;  // A automatic, M manual
  std::string_view fixType;        // 1 no fix, 2 2D, 3 3D
  // The identifiers of the satellites used: the non-empty fields among 3 to 14, in field order;
  // the first satelliteIdCount entries are set.
  std::array<std::string_view, 12> satelliteIds{};
  std::size_t satelliteIdCount = 0;
  double pdop = 0;
  double hdop = 0;
  double vdop = 0;
  std::optional<std::int64_t> systemId;  // field 18, only when the sentence has it
};

// One satellite of a GSV sentence.
struct GsvBlock {
  std::int64_t satelliteId = 0;
  std::int64_t elevation = 0;  // degrees
  std::int64_t azimuth = 0;    // degrees
  std::int64_t snr = 0;        // dB; 0 when the satellite is not tracked (empty field)
};

// $--GSV: GNSS satellites in view, up to four per sentence.
struct Gsv {
  std::int64_t totalSentences = 0;  // of this group
  std::int64_t sentenceNumber = 0;  // within the group, from 1
  std::int64_t satellitesInView = 0;
  std::array<GsvBlock, 4> blocks{};  // the first blockCount entries are set
  std::size_t blockCount = 0;
  std::optional<std::int64_t> systemId;  // the one field after the last whole block, if any
};

// $--VTG: course over ground and ground speed.
struct Vtg {
  double course = 0;          // over ground, degrees true
  double magneticCourse = 0;  // over ground, degrees magnetic
  double speed = 0;           // over ground, knots
  double speedKph = 0;        // over ground, km/h
  std::string_view faaMode;     // field 9; empty in the older form without it
};

// $--ZDA: time and date.
struct Zda {
  Time time;
  std::int64_t day = 0;
  std::int64_t month = 0;
  std::int64_t year = 0;  // as sent; not range-checked
  std::int64_t offsetHours = 0;
  std::int64_t offsetMinutes = 0;
};

// $--TXT: text transmission.
struct Txt {
  std::int64_t totalSentences = 0;
  std::int64_t sentenceNumber = 0;
  std::int64_t sentenceId = 0;
  std::string_view message;  // fields 4 onward with their commas, as in the line
};

// $--GNS: GNSS fix data.
struct Gns {
  Time time;
  double latitude = 0;
  double longitude = 0;
  std::string_view mode;  // one letter per constellation: N A D P R F E M S
  std::int64_t satellitesInUse = 0;
  double hdop = 0;
  double altitude = 0;
  double separation = 0;
  double dgpsAge = 0;
  std::int64_t dgpsStationId = 0;
  std::string_view navigationStatus;  // field 13: S safe, C caution, U unsafe, V not valid
};

// $--DTM: datum reference. The offsets are minutes, not ddmm.
struct Dtm {
  std::string_view localDatum;  // W84, W72, S85, P90, 999, or an IHO code
  std::string_view localDatumSubcode;
  double latitudeOffset = 0;                  // minutes
  std::string_view latitudeOffsetDirection;   // N or S
  double longitudeOffset = 0;                 // minutes
  std::string_view longitudeOffsetDirection;  // E or W
  double altitudeOffset = 0;                  // metres
  std::string_view referenceDatum;
};

// $PGRME: Garmin's estimated position error, metres.
struct Grme {
  double horizontalError = 0;
  double verticalError = 0;
  double sphericalError = 0;
};

}  // namespace navtap::nmea
