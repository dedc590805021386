// From a satellite number as a sentence sends it to the satellite's system and its number within
// that system, by the talker (or GSA system identifier) and NMEA's numbering ranges.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "navtap/nmea/sky.h"

namespace navtap::nmea {

struct SatelliteNumber {
  GnssSystem system;
  int id;  // within its system
};

// The system a talker's satellites belong to; empty for GP, GN and any other talker, whose
// numbers are read by the ranges that number several systems in one.
std::optional<GnssSystem> systemOfTalker(std::string_view talker);

// The system of a GSA system identifier (NMEA 4.10 on): 2 GLONASS, 3 Galileo, 4 BeiDou, 5 QZSS,
// 6 NavIC. 1 (GPS) gives none, as a receiver lists its SBAS satellites in the GPS GSA by their
// 33-64 numbers; so do 0 and unknown identifiers, for which the talker decides.
std::optional<GnssSystem> systemOfGsaId(std::int64_t systemId);

// The satellite that `number` names. With a system, the system's own range and the ranges that
// are the system's with an offset are taken: GLONASS 65-96 (slot 1-32), Galileo 101-136 and
// 301-336, BeiDou 201-263 and 401-437, QZSS 193-202. Without one:
// GPS 1-32, SBAS 33-64 (PRN less 87), GLONASS 65-96 (slot plus 64), SBAS 120-158, QZSS 193-202,
// and u-blox's Galileo 301-336 and BeiDou 401-437. Empty for a number outside every range.
std::optional<SatelliteNumber> identify(std::optional<GnssSystem> system, std::int64_t number);

}  // namespace navtap::nmea
