// One epoch of a receiver: what all of its sentences of one second said together.
//
// Every value is empty unless a sentence of the epoch gave it (an empty field is no value, never
// 0), and says which sentence type gave it. When two sentences of the epoch give one value
// differently, the value of the preferred type is kept, the value is marked disputed, and the
// other value is kept beside it with its type; the order of preference of each value is written
// beside it. Nothing here allocates.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "navtap/nmea/parser.h"
#include "navtap/nmea/sky.h"
#include "navtap/nmea/values.h"

namespace navtap::nmea {

// The sentence type that gave a value, as that type's index (Sentence::typeIndex; the type indices
// in navtap/nmea/parser.h), one name for each type whose values an epoch holds. kCarried: a date
// taken over from an earlier epoch (and moved on by a day when the time of day wrapped past
// midnight).
enum class Source : std::uint8_t {
  kNone = kUntypedIndex,
  kGga = recordIndex<Gga>,
  kGns = recordIndex<Gns>,
  kRmc = recordIndex<Rmc>,
  kGll = recordIndex<Gll>,
  kVtg = recordIndex<Vtg>,
  kGsa = recordIndex<Gsa>,
  kZda = recordIndex<Zda>,
  kCarried = 0xFF,
};
static_assert(kFirstAddedTypeIndex <= 0xFF, "every built-in type's index lies below kCarried");

// GGA, GNS, RMC, GLL, VTG, GSA, ZDA, "carried", or "" for kNone.
const char* sourceName(Source source);

template <class T>
struct Sourced {
  std::optional<T> value;
  Source source = Source::kNone;
  // For the position, altitude, separation, speed and course: false when the sentence that gave
  // it said it is no fix (RMC or GLL status V, GGA quality 0, an FAA or VTG mode N, a GNS mode of
  // N only), and a valid value is preferred over one that is not. Every other value is valid.
  bool valid = true;
  bool disputed = false;  // another sentence of the epoch gave a different value
  // The first value that another sentence gave and the preference did not keep, with its type.
  std::optional<T> other;
  Source otherSource = Source::kNone;

  explicit operator bool() const { return value.has_value(); }
  const T& operator*() const { return *value; }
  const T* operator->() const { return &*value; }
};

// A calendar date with its full year.
struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

struct Position {
  double latitude = 0;   // signed decimal degrees, north positive
  double longitude = 0;  // signed decimal degrees, east positive
  // False when the sentence that gave it said it is no fix: RMC or GLL status V, GGA quality 0,
  // FAA mode N, a GNS mode of N only. The same as the Sourced position's own valid.
  bool valid = false;
};

// The letters of a GNS mode field, one per system (GPS, GLONASS, Galileo, BeiDou, QZSS, NavIC).
struct GnsMode {
  std::array<char, 8> letters{};
  std::size_t count = 0;
};

// GGA's fix quality, by its digit.
enum class GgaQuality : char {
  kNoFix = '0',
  kGps = '1',
  kDifferential = '2',
  kPps = '3',
  kRtkFixed = '4',
  kRtkFloat = '5',
  kDeadReckoning = '6',  // estimated
  kManual = '7',
  kSimulator = '8',
};

// GSA's fix type, by its digit.
enum class GsaFixType : char { kNoFix = '1', k2d = '2', k3d = '3' };

// The FAA mode of RMC, GLL and VTG, and each letter of a GNS mode, by its letter.
enum class FaaMode : char {
  kAutonomous = 'A',
  kDifferential = 'D',
  kDeadReckoning = 'E',  // estimated
  kRtkFloat = 'F',
  kManual = 'M',
  kNoFix = 'N',
  kPrecise = 'P',
  kRtkFixed = 'R',
  kSimulator = 'S',
};

// What kind of fix a position is: from the satellites, or one that no satellite gave.
enum class FixKind : std::uint8_t { kNone, kSatellite, kDeadReckoning, kManual, kSimulator };

// The enumerator of a letter or digit as a sentence sent it; empty for one NMEA does not name.
std::optional<GgaQuality> ggaQualityOf(char digit);
std::optional<GsaFixType> gsaFixTypeOf(char digit);
std::optional<FaaMode> faaModeOf(char letter);

// The satellites the epoch's GSA sentences list as used, each by its system and its number
// within that system. A GSA number is read as the satellite of the epoch's sky that its receiver
// sent with that number (under the GSA's own system, when its talker or system identifier names
// one), and only when the sky has none by the numbering ranges.
struct UsedSatellites {
  static constexpr std::size_t kMax = 128;
  struct Entry {
    GnssSystem system;
    int id;
  };
  std::array<Entry, kMax> entries{};
  std::size_t count = 0;

  bool contains(GnssSystem system, int id) const;
  int countOf(GnssSystem system) const;
};

struct Epoch {
  // GGA, GNS, RMC, GLL, ZDA. Two times are one epoch's, and no dispute, when they agree to the
  // coarser of their two precisions with the finer one's further decimals cut: GLL's 200620.303
  // and GGA's 200620.30 are, 200620.295 and 200620.30 are not.
  Sourced<Time> time;
  Sourced<CalendarDate> date;  // ZDA, RMC, else carried from an earlier epoch
  // A valid position before one that is not; then GGA, GNS, RMC, GLL.
  Sourced<Position> position;
  Sourced<double> altitude;               // metres above mean sea level: GGA, GNS
  Sourced<double> separation;             // of the geoid above the ellipsoid, metres: GGA, GNS
  Sourced<double> speed;                  // over ground, knots: valid first, then RMC, VTG
  Sourced<double> course;                 // over ground, degrees true: valid first, then RMC, VTG
  Sourced<char> quality;                  // GGA's fix quality, '0' to '8' (GgaQuality)
  Sourced<char> faaMode;                  // RMC, GLL, VTG (FaaMode)
  Sourced<GnsMode> gnsMode;               // GNS
  Sourced<char> status;                   // A or V: RMC, GLL
  Sourced<char> fixType;                  // GSA's '1' no fix, '2' 2D, '3' 3D (GsaFixType)
  Sourced<double> pdop;                   // GSA
  Sourced<double> hdop;                   // GGA, GNS, GSA
  Sourced<double> vdop;                   // GSA
  Sourced<std::int64_t> satellitesInUse;  // the count of GGA, GNS
  UsedSatellites used;                    // from the GSA sentences; count 0 without one
  bool hasGsa = false;                    // whether the epoch had a GSA sentence
  Sky sky;

  // How many sentences the epoch holds, of the types the assembler merges.
  int sentences = 0;
  // 0 the first time the epoch is given out. An epoch given out as soon as its receiver's cycle
  // ended, and to which a sentence still came after that, is given out again when it ends,
  // whole, with revision 1: it replaces the one given before, and is final (the assembler then
  // forgets the cycle and gives no epoch out early until it has learnt it anew).
  int revision = 0;

  // A position that its sentence did not say was invalid: dead reckoning too (fixKind()).
  bool hasFix() const { return position && position->valid; }
  // The kind of the fix: by GGA's quality where the position came from GGA, by the FAA mode
  // (or, without one, the status) where from RMC or GLL, by the GNS mode where from GNS.
  // kNone without a fix.
  FixKind fixKind() const;

  std::optional<GgaQuality> ggaQuality() const;
  std::optional<GsaFixType> gsaFixType() const;
  std::optional<FaaMode> faa() const;

  // The UTC instant of the epoch's time on its date, by sysTime of navtap/nmea/chrono.h; empty
  // without both, or for a leap second.
  std::optional<std::chrono::sys_time<std::chrono::milliseconds>> instant() const;
};

}  // namespace navtap::nmea
