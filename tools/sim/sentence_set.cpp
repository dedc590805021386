/*
 * Picks the sentences that a line can carry and writes them for an epoch. One table, kKinds, ties
 * each kind to its name and writer, and setForBaud walks it from the top to fill a set. Candidate
 * sets are sized by writing out widestEpoch through epochSentences, the same function that writes
 * the simulation's epochs, so the sizing and the output cannot drift apart.
 */
#include "tools/sim/sentence_set.h"

#include <cstdio>
#include <iterator>

#include "tools/sim/track.h"

namespace navtap::sim {
namespace {

using Lines = std::vector<std::string>;

// A writer of one sentence, or of a group, adding to the lines of an epoch.
template <std::string (*write)(const Epoch&, Dialect)>
void one(const Epoch& e, Dialect d, Lines& out) {
  out.push_back(write(e, d));
}
template <Lines (*write)(const Epoch&, Dialect)>
void group(const Epoch& e, Dialect d, Lines& out) {
  Lines more = write(e, d);
  out.insert(out.end(), more.begin(), more.end());
}

struct KindRow {
  Kind kind;
  std::string_view name;
  // One signature for both sorts of writer: one and group take the real writer as a template
  // argument, so each instance is a plain function whose address can sit in a constexpr table.
  void (*write)(const Epoch&, Dialect, Lines&);
};

// Every kind in the order of an epoch, which is also the order in which a slow line gives them
// up: GGA, GSA, GSV and RMC first, then VTG, GLL, ZDA and GNS. A kind's row is at its value.
constexpr KindRow kKinds[] = {
    {Kind::kGga, "GGA", one<gga>}, {Kind::kGsa, "GSA", group<gsa>}, {Kind::kGsv, "GSV", group<gsv>},
    {Kind::kRmc, "RMC", one<rmc>}, {Kind::kVtg, "VTG", one<vtg>},   {Kind::kGll, "GLL", one<gll>},
    {Kind::kZda, "ZDA", one<zda>}, {Kind::kGns, "GNS", one<gns>},
};

// rowOf indexes by a Kind's value, so a row out of place would give another kind's name and
// writer; this check stops the build instead.
constexpr bool rowsInKindOrder() {
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
  }
  return true;
}
static_assert(rowsInKindOrder(), "kKinds must list every Kind at its value");

const KindRow& rowOf(Kind k) { return kKinds[static_cast<std::size_t>(k)]; }

// Start bit, eight data bits and stop bit make 10 bits a byte: 4800 baud carries 480 bytes.
std::size_t bytesPerSecond(std::int64_t baud) { return static_cast<std::size_t>(baud / 10); }

std::size_t bytesOf(const std::vector<std::string>& lines) {
  std::size_t n = 0;
  for (const std::string& line : lines) n += line.size();
  return n;
}

}  // namespace

std::string_view kindName(Kind k) { return rowOf(k).name; }

Epoch widestEpoch(Dialect d) {
  Epoch e;
  e.number = 1;
  e.utc = 4102444799;  // 2099-12-31 23:59:59
  // Without a fix the position, speed and altitude would be left out and the sentences come out
  // shorter.
  e.fix = true;
  e.motion.latitude = -89.99999;
  e.motion.longitude = -179.99999;
  e.motion.speedKnots = kMaxSpeedKnots;
  e.motion.course = 359.99;
  e.motion.altitude = kMaxAltitude;  // "2999.0" is wider than kMinAltitude's "-99.0"

  e.separation = -99.9;
  e.dops = {99.99, 99.99, 99.99};
  for (System s : systemsOf(d)) {
    for (int i = 0; i < kChannelsPerSystem; ++i) {
      // In use and with a signal above 0, so that each takes a GSA slot and fills its GSV block.
      e.satellites.push_back({s, 65 + i, 90, 359, 99, true});
    }
  }
  e.used = static_cast<int>(e.satellites.size());
  return e;
}

std::size_t widestEpochBytes(const SentenceSet& set) {
  return bytesOf(epochSentences(widestEpoch(set.dialect), set));
}

navtap::Result<SentenceSet> setForBaud(std::int64_t baud) {
  SentenceSet full{Dialect::kMultiSystem, {}};
  for (const KindRow& row : kKinds) full.kinds.push_back(row.kind);
  // The multi-system set is sent whole or not at all; an epoch that fills the second exactly still
  // passes.
  if (widestEpochBytes(full) <= bytesPerSecond(baud)) return full;

  // Taken in order, each where it still fits: kKinds's order keeps the epoch's order too.
  SentenceSet set{Dialect::kGpsOnly, {}};
  for (const KindRow& row : kKinds) {
    SentenceSet more = set;
    more.kinds.push_back(row.kind);
    // A kind that does not fit is passed over without ending the search, as a shorter one further
    // down may still fit.
    if (widestEpochBytes(more) <= bytesPerSecond(baud)) set = more;
  }
  // GGA is tried first, on an empty set, so if it is not in front it did not fit even alone. A set
  // of shorter sentences without it is refused too.
  if (set.kinds.empty() || set.kinds.front() != Kind::kGga) {
    SentenceSet gga{Dialect::kGpsOnly, {Kind::kGga}};
    return navtap::Error{"--baud " + std::to_string(baud) + " carries " +
                         std::to_string(bytesPerSecond(baud)) +
                         " bytes a second, fewer than the longest GGA sentence (" +
                         std::to_string(widestEpochBytes(gga)) + ")"};
  }
  return set;
}

std::vector<std::string> epochSentences(const Epoch& e, const SentenceSet& set) {
  Lines out;
  // Nothing is sorted here: the sentences come out in the order the set holds its kinds.
  for (Kind k : set.kinds) rowOf(k).write(e, set.dialect, out);
  return out;
}

std::vector<std::string> banner(const SentenceSet& set, std::uint64_t seed) {
  std::string systems;
  for (System s : systemsOf(set.dialect)) {
    systems += (systems.empty() ? "" : " ") + std::string(info(s).name);
  }
  return txt(
      {"NAVTAP-SIM SIMULATED GNSS RECEIVER", "SYSTEMS " + systems, "SEED " + std::to_string(seed)},
      set.dialect);
}

std::string setsByBaud() {
  std::string out;
  for (std::int64_t baud : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200}) {
    auto set = setForBaud(baud);
    char head[32];
    std::snprintf(head, sizeof head, "  %6lld  ", static_cast<long long>(baud));
    out += head;
    if (!set) {
      out += "(too slow)\n";
      continue;
    }
    out += set->dialect == Dialect::kMultiSystem ? "GPS, GLONASS, Galileo, BeiDou:" : "GPS only:";
    for (Kind k : set->kinds) {
      out += " " + std::string(kindName(k));
      // Four because systemsOf lists four systems; the number of GSV sentences varies with the
      // satellites in view, so none is shown.
      if (set->dialect == Dialect::kMultiSystem && k == Kind::kGsa) out += " x4";
    }
    out += "\n";
  }
  return out;
}

}  // namespace navtap::sim
