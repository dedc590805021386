/*
 * Answers questions about an epoch from the raw characters and fields it holds. Single mode
 * characters become enumerators through range-checked conversions, and the epoch's own accessors
 * pass their optional members through these, so an absent or unknown character gives nullopt. The
 * kind of fix is judged by the sentence that supplied the position, with GGA, GNS and FAA modes
 * all brought down to one mapping of letters.
 */
#include "navtap/nmea/epoch.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "navtap/nmea/chrono.h"
#include "nmea/types/type_table.h"

namespace navtap::nmea {

const char* sourceName(Source source) {
  if (source == Source::kCarried) return "carried";
  for (const TypeEntry& entry : builtInTypes()) {
    // A source's value is the index of its sentence type, so the type table supplies the name. It
    // is handed out as a bare pointer, so the text must end in a null character.
    if (entry.index == static_cast<std::uint32_t>(source)) return entry.type.data();
  }
  return "";
}

std::optional<GgaQuality> ggaQualityOf(char digit) {
  if (digit < '0' || digit > '8') return std::nullopt;
  // The enumerators carry the character itself, not the number: '4' is cast as it stands.
  return static_cast<GgaQuality>(digit);
}

std::optional<GsaFixType> gsaFixTypeOf(char digit) {
  if (digit < '1' || digit > '3') return std::nullopt;
  return static_cast<GsaFixType>(digit);
}

std::optional<FaaMode> faaModeOf(char letter) {
  if (std::string_view("ADEFMNPRS").find(letter) == std::string_view::npos) return std::nullopt;
  return static_cast<FaaMode>(letter);
}

bool UsedSatellites::contains(GnssSystem system, int id) const {
  for (std::size_t i = 0; i < count; ++i) {
    if (entries[i].system == system && entries[i].id == id) return true;
  }
  return false;
}

int UsedSatellites::countOf(GnssSystem system) const {
  int n = 0;
  for (std::size_t i = 0; i < count; ++i) n += entries[i].system == system;
  return n;
}

namespace {

// The kind of fix one mode letter (FAA or GNS) says.
FixKind kindOfMode(char letter) {
  switch (letter) {
    case 'E':
      return FixKind::kDeadReckoning;
    case 'M':
      return FixKind::kManual;
    case 'S':
      return FixKind::kSimulator;
    case 'N':
      return FixKind::kNone;
    default:
      return FixKind::kSatellite;
  }
}

}  // namespace

FixKind Epoch::fixKind() const {
  if (!hasFix()) return FixKind::kNone;
  switch (position.source) {
    case Source::kGga: {
      // GGA's qualities 6, 7 and 8 are the FAA modes E, M and S.
      constexpr std::string_view kModeOfQuality = "NAAAAAEMS";
      // Leaving the switch here means a satellite fix, since hasFix() already held. Quality '6'
      // picks the letter E and gives dead reckoning; '0' picks N and gives none.
      if (!quality || *quality < '0' || *quality > '8') break;
      return kindOfMode(kModeOfQuality[static_cast<std::size_t>(*quality - '0')]);
    }
    case Source::kGns: {
      if (!gnsMode) break;
      // One system's satellite fix makes the position one; otherwise the first mode that says
      // something other than no fix.
      std::string_view letters(gnsMode->letters.data(), gnsMode->count);
      FixKind kind = FixKind::kNone;
      for (char c : letters) {
        FixKind k = kindOfMode(c);
        if (k == FixKind::kSatellite) return k;
        // Modes "NE" give dead reckoning and "EA" a satellite fix, whatever their order.
        if (kind == FixKind::kNone) kind = k;
      }
      // All modes N, or no letters, contradict the position that is there, so the position wins.
      return kind == FixKind::kNone ? FixKind::kSatellite : kind;
    }
    default:
      // An N is passed over for the same reason.
      if (faaMode && kindOfMode(*faaMode) != FixKind::kNone) return kindOfMode(*faaMode);
      break;
  }
  return FixKind::kSatellite;
}

std::optional<GgaQuality> Epoch::ggaQuality() const {
  return quality ? ggaQualityOf(*quality) : std::nullopt;
}

std::optional<GsaFixType> Epoch::gsaFixType() const {
  return fixType ? gsaFixTypeOf(*fixType) : std::nullopt;
}

std::optional<FaaMode> Epoch::faa() const { return faaMode ? faaModeOf(*faaMode) : std::nullopt; }

std::optional<std::chrono::sys_time<std::chrono::milliseconds>> Epoch::instant() const {
  using namespace std::chrono;
  if (!time || !date) return std::nullopt;
  return sysTime(year_month_day{year(date->year), month(static_cast<unsigned>(date->month)),
                                day(static_cast<unsigned>(date->day))},
                 *time);
}

}  // namespace navtap::nmea
