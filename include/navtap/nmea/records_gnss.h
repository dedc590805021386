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
  std::optional<char> selectionMode;  // A automatic, M manual
  std::optional<char> fixType;        // 1 no fix, 2 2D, 3 3D
  // The identifiers of the satellites used: the non-empty fields among 3 to 14, in field order;
  // the first satelliteIdCount entries are set.
  std::array<std::string_view, 12> satelliteIds{};
  std::size_t satelliteIdCount = 0;
  std::optional<double> pdop;
  std::optional<double> hdop;
  std::optional<double> vdop;
  std::optional<std::int64_t> systemId;  // field 18, only when the sentence has it

  bool operator==(const Gsa&) const = default;
};

// One satellite of a GSV sentence.
struct GsvBlock {
  std::optional<std::int64_t> satelliteId;
  std::optional<std::int64_t> elevation;  // degrees
  std::optional<std::int64_t> azimuth;    // degrees
  std::optional<std::int64_t> snr;        // dB; empty when the satellite is not tracked

  bool operator==(const GsvBlock&) const = default;
};

// $--GSV: GNSS satellites in view, up to four per sentence.
struct Gsv {
  std::optional<std::int64_t> totalSentences;  // of this group
  std::optional<std::int64_t> sentenceNumber;  // within the group, from 1
  std::optional<std::int64_t> satellitesInView;
  std::array<GsvBlock, 4> blocks{};  // the first blockCount entries are set
  std::size_t blockCount = 0;
  // The one field after the last whole block, if any. Called the system ID in messages; from
  // NMEA 4.10 on it is the signal identifier (1 GPS L1 C/A, 7 Galileo E1, ...): the system is
  // the talker's.
  std::optional<std::int64_t> systemId;

  bool operator==(const Gsv&) const = default;
};

// $--VTG: course over ground and ground speed.
struct Vtg {
  std::optional<double> course;          // over ground, degrees true
  std::optional<double> magneticCourse;  // over ground, degrees magnetic
  std::optional<double> speed;           // over ground, knots
  std::optional<double> speedKph;        // over ground, km/h
  std::string_view faaMode;              // field 9; empty in the older form without it

  bool operator==(const Vtg&) const = default;
};

// $--ZDA: time and date.
struct Zda {
  std::optional<Time> time;
  std::optional<std::int64_t> day;
  std::optional<std::int64_t> month;
  std::optional<std::int64_t> year;  // as sent; not range-checked
  std::optional<std::int64_t> offsetHours;
  std::optional<std::int64_t> offsetMinutes;

  bool operator==(const Zda&) const = default;
};

// $--TXT: text transmission.
struct Txt {
  std::optional<std::int64_t> totalSentences;
  std::optional<std::int64_t> sentenceNumber;
  std::optional<std::int64_t> sentenceId;
  std::string_view message;  // fields 4 onward with their commas, as in the line

  bool operator==(const Txt&) const = default;
};

// $--GNS: GNSS fix data.
struct Gns {
  std::optional<Time> time;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::string_view mode;  // one letter per constellation: N A D P R F E M S
  std::optional<std::int64_t> satellitesInUse;
  std::optional<double> hdop;
  std::optional<double> altitude;
  std::optional<double> separation;
  std::optional<double> dgpsAge;
  std::optional<std::int64_t> dgpsStationId;
  std::optional<char> navigationStatus;  // field 13: S safe, C caution, U unsafe, V not valid

  bool operator==(const Gns&) const = default;
};

// $--DTM: datum reference. The offsets are minutes, not ddmm.
struct Dtm {
  std::string_view localDatum;  // W84, W72, S85, P90, 999, or an IHO code
  std::string_view localDatumSubcode;
  std::optional<double> latitudeOffset;          // minutes
  std::optional<char> latitudeOffsetDirection;   // N or S
  std::optional<double> longitudeOffset;         // minutes
  std::optional<char> longitudeOffsetDirection;  // E or W
  std::optional<double> altitudeOffset;          // metres
  std::string_view referenceDatum;

  bool operator==(const Dtm&) const = default;
};

// $PGRME: Garmin's estimated position error, metres.
struct Grme {
  std::optional<double> horizontalError;
  std::optional<double> verticalError;
  std::optional<double> sphericalError;

  bool operator==(const Grme&) const = default;
};

}  // namespace navtap::nmea
