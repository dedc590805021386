#include "tools/sim/sentence_set.h"

#include <array>
#include <cstdio>

#include "tools/sim/track.h"

namespace navtap::sim {
namespace {

// Every kind in the order of an epoch, which is also the order in which a slow line gives them
// up: GGA, GSA, GSV and RMC first, then VTG, GLL, ZDA and GNS.
constexpr std::array<Kind, 8> kAll{Kind::kGga, Kind::kGsa, Kind::kGsv, Kind::kRmc,
                                   Kind::kVtg, Kind::kGll, Kind::kZda, Kind::kGns};

std::size_t bytesPerSecond(std::int64_t baud) { return static_cast<std::size_t>(baud / 10); }

std::size_t bytesOf(const std::vector<std::string>& lines) {
  std::size_t n = 0;
  for (const std::string& line : lines) n += line.size();
  return n;
}

}  // namespace

std::string_view kindName(Kind k) {
  constexpr std::array<std::string_view, 8> kNames{"GGA", "GSA", "GSV", "RMC",
                                                   "VTG", "GLL", "ZDA", "GNS"};
  return kNames[static_cast<std::size_t>(k)];
}

Epoch widestEpoch(Dialect d) {
  Epoch e;
  e.number = 1;
  e.utc = 4102444799;  // 2099-12-31 23:59:59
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
  SentenceSet full{Dialect::kMultiSystem, {kAll.begin(), kAll.end()}};
  if (widestEpochBytes(full) <= bytesPerSecond(baud)) return full;

  // Taken in order, each where it still fits: kAll's order keeps the epoch's order too.
  SentenceSet set{Dialect::kGpsOnly, {}};
  for (Kind k : kAll) {
    SentenceSet more = set;
    more.kinds.push_back(k);
    if (widestEpochBytes(more) <= bytesPerSecond(baud)) set = more;
  }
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
  std::vector<std::string> out;
  auto add = [&out](std::vector<std::string> more) {
    out.insert(out.end(), more.begin(), more.end());
  };
  for (Kind k : set.kinds) {
    switch (k) {
      case Kind::kGga:
        out.push_back(gga(e, set.dialect));
        break;
      case Kind::kGsa:
        add(gsa(e, set.dialect));
        break;
      case Kind::kGsv:
        add(gsv(e, set.dialect));
        break;
      case Kind::kRmc:
        out.push_back(rmc(e, set.dialect));
        break;
      case Kind::kVtg:
        out.push_back(vtg(e, set.dialect));
        break;
      case Kind::kGll:
        out.push_back(gll(e, set.dialect));
        break;
      case Kind::kZda:
        out.push_back(zda(e, set.dialect));
        break;
      case Kind::kGns:
        out.push_back(gns(e, set.dialect));
        break;
    }
  }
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
      if (set->dialect == Dialect::kMultiSystem && k == Kind::kGsa) out += " x4";
    }
    out += "\n";
  }
  return out;
}

}  // namespace navtap::sim
