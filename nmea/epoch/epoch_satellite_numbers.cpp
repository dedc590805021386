/*
 * Maps the satellite numbers that receivers send onto one pair of system and number, so that
 * different numberings of a satellite compare equal. The talker or the GSA system identifier gives
 * the system where it can, and identify() then reads the number within it. Without a system the
 * number's range has to tell: 5 is GPS 5, while under GL it is GLONASS 5.
 */
#include "nmea/epoch/epoch_satellite_numbers.h"

namespace navtap::nmea {
namespace {

bool within(std::int64_t n, std::int64_t low, std::int64_t high) { return n >= low && n <= high; }

SatelliteNumber number(GnssSystem system, std::int64_t id) {
  return {system, static_cast<int>(id)};
}

// The numbering across systems of receivers before NMEA 4.10 (and of GP and GN after it).
std::optional<SatelliteNumber> acrossSystems(std::int64_t n) {
  if (within(n, 1, 32)) return number(GnssSystem::kGps, n);
  // 33 becomes 120 and 64 becomes 151, the same numbers that the 120-158 range below passes
  // through unchanged.
  if (within(n, 33, 64)) return number(GnssSystem::kSbas, n + 87);
  if (within(n, 65, 96)) return number(GnssSystem::kGlonass, n - 64);
  if (within(n, 120, 158)) return number(GnssSystem::kSbas, n);
  if (within(n, 193, 202)) return number(GnssSystem::kQzss, n - 192);
  if (within(n, 301, 336)) return number(GnssSystem::kGalileo, n - 300);
  if (within(n, 401, 437)) return number(GnssSystem::kBeidou, n - 400);
  return std::nullopt;
}

}  // namespace

std::optional<GnssSystem> systemOfTalker(std::string_view talker) {
  if (talker == "GL") return GnssSystem::kGlonass;
  if (talker == "GA") return GnssSystem::kGalileo;
  if (talker == "GB" || talker == "BD") return GnssSystem::kBeidou;
  if (talker == "GQ" || talker == "QZ") return GnssSystem::kQzss;
  if (talker == "GI") return GnssSystem::kNavic;
  return std::nullopt;
}

std::optional<GnssSystem> systemOfGsaId(std::int64_t systemId) {
  switch (systemId) {
    case 2:
      return GnssSystem::kGlonass;
    case 3:
      return GnssSystem::kGalileo;
    case 4:
      return GnssSystem::kBeidou;
    case 5:
      return GnssSystem::kQzss;
    case 6:
      return GnssSystem::kNavic;
    default:
      return std::nullopt;
  }
}

std::optional<SatelliteNumber> identify(std::optional<GnssSystem> system, std::int64_t n) {
  // The upper limit keeps the narrowing to int lossless and the result within kSetMaxId of
  // SatelliteSet.
  if (n < 1 || n > 999) return std::nullopt;
  if (!system) return acrossSystems(n);
  switch (*system) {
    case GnssSystem::kGlonass:
      // 70 becomes slot 6; a number outside 65-96 is taken as the slot itself.
      return number(*system, within(n, 65, 96) ? n - 64 : n);
    case GnssSystem::kGalileo:
      // 101-136: Quectel's (LC79D) Galileo numbers under GA; 301-336: u-blox's extended ones.
      if (within(n, 101, 136)) return number(*system, n - 100);
      return number(*system, within(n, 301, 336) ? n - 300 : n);
    case GnssSystem::kBeidou:
      // 201-263: SiRF's BeiDou numbering under GB, as in its NMEA 4.00 firmware.
      if (within(n, 401, 437)) return number(*system, n - 400);
      return number(*system, within(n, 201, 263) ? n - 200 : n);
    case GnssSystem::kQzss:
      return number(*system, within(n, 193, 202) ? n - 192 : n);
    // The other systems have no offset range here, so the number stays as sent.
    default:
      return number(*system, n);
  }
}

}  // namespace navtap::nmea
