// One epoch of a receiver: what all of its sentences of one second said together.
//
// Every value is empty unless a sentence of the epoch gave it (an empty field is no value, never
// 0), and says which sentence type gave it. When two sentences of the epoch give one value
// differently, the value of the preferred type is kept and the value is marked disputed; the
// order of preference of each value is written beside it. Nothing here allocates.
#pragma once

#include <array>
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
  bool disputed = false;  // another sentence of the epoch gave a different value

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
  // FAA mode N, a GNS mode of N only.
  bool valid = false;
};

// The letters of a GNS mode field, one per system (GPS, GLONASS, Galileo, BeiDou, QZSS, NavIC).
struct GnsMode {
  std::array<char, 8> letters{};
  std::size_t count = 0;
};

// The satellites the epoch's GSA sentences list as used, each by its system and its number
// within that system.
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
  Sourced<Time> time;          // GGA, GNS, RMC, GLL, ZDA
  Sourced<CalendarDate> date;  // ZDA, RMC, else carried from an earlier epoch
  // A valid position before one that is not; then GGA, GNS, RMC, GLL.
  Sourced<Position> position;
  Sourced<double> altitude;               // metres above mean sea level: GGA, GNS
  Sourced<double> separation;             // of the geoid above the ellipsoid, metres: GGA, GNS
  Sourced<double> speed;                  // over ground, knots: RMC, VTG
  Sourced<double> course;                 // over ground, degrees true: RMC, VTG
  Sourced<char> quality;                  // GGA's fix quality, '0' to '6'
  Sourced<char> faaMode;                  // RMC, GLL, VTG
  Sourced<GnsMode> gnsMode;               // GNS
  Sourced<char> status;                   // A or V: RMC, GLL
  Sourced<char> fixType;                  // GSA's '1' no fix, '2' 2D, '3' 3D
  Sourced<double> pdop;                   // GSA
  Sourced<double> hdop;                   // GGA, GNS, GSA
  Sourced<double> vdop;                   // GSA
  Sourced<std::int64_t> satellitesInUse;  // the count of GGA, GNS
  UsedSatellites used;                    // from the GSA sentences; count 0 without one
  bool hasGsa = false;                    // whether the epoch had a GSA sentence
  Sky sky;

  // A position that its sentence did not say was invalid.
  bool hasFix() const { return position && position->valid; }
};

}  // namespace navtap::nmea
