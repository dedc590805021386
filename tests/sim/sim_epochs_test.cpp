// The epoch assembler against what the simulated receiver meant: its epochs, written as its
// sentences at each baud rate that changes the sentence set, parsed, assembled, and held against
// the track and the sky the simulator sent, epoch by epoch. Then the same with lines dropped and
// cut: the sky may then be incomplete or absent, but nothing may be wrong or come from a
// neighbouring epoch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "navtap/nmea.h"
#include "navtap/nmea/epoch_assembler.h"
#include "tools/sim/receiver.h"
#include "tools/sim/sentence_set.h"
#include "tools/sim/utc.h"

namespace {

using navtap::nmea::Epoch;
using navtap::nmea::GnssSystem;
namespace sim = navtap::sim;

constexpr std::int64_t kStart = 1710489600;     // 2024-03-15 08:00:00 UTC
constexpr std::int64_t kMidnight = 1709251170;  // 2024-02-29 23:59:30 UTC, a leap day's end
constexpr int kEpochs = 60;

GnssSystem systemOf(sim::System s) {
  switch (s) {
    case sim::System::kGps:
      return GnssSystem::kGps;
    case sim::System::kGlonass:
      return GnssSystem::kGlonass;
    case sim::System::kGalileo:
      return GnssSystem::kGalileo;
    case sim::System::kBeidou:
      return GnssSystem::kBeidou;
  }
  return GnssSystem::kGps;
}

// A coordinate as the simulator writes it: minutes with five decimals.
double asSent(double degrees) {
  double units = static_cast<double>(std::llround(std::fabs(degrees) * 60 * 100000));
  return std::copysign(units / (60.0 * 100000), degrees);
}
double rounded(double v, int decimals) {
  double scale = std::pow(10.0, decimals);
  return std::round(v * scale) / scale;
}

bool has(const sim::SentenceSet& set, sim::Kind k) {
  return std::find(set.kinds.begin(), set.kinds.end(), k) != set.kinds.end();
}

enum class Damage { kNone, kDropAGsv, kCutTheFirstLine, kDropTheRmc };

// The damage done to epoch n (from 1) of a damaged run: a different one every few epochs.
Damage damageOf(int n) {
  switch (n % 6) {
    case 2:
      return Damage::kDropAGsv;
    case 4:
      return Damage::kCutTheFirstLine;
    case 5:
      return Damage::kDropTheRmc;
    default:
      return Damage::kNone;
  }
}

std::vector<std::string> damaged(std::vector<std::string> lines, Damage d) {
  auto isType = [](const std::string& line, const char* type) {
    return line.compare(3, 3, type) == 0;
  };
  switch (d) {
    case Damage::kNone:
      break;
    case Damage::kDropAGsv:
      // The second sentence of the first group that has one.
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isType(lines[i], "GSV") && lines[i][9] == '2') {
          lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        }
      }
      break;
    case Damage::kCutTheFirstLine:
      lines[0].resize(lines[0].size() / 2);
      break;
    case Damage::kDropTheRmc:
      std::erase_if(lines, [&](const std::string& l) { return isType(l, "RMC"); });
      break;
  }
  return lines;
}

struct SimRun {
  const char* text;
  std::int64_t baud;
  std::int64_t start;
  bool damage;
};

// Checks one assembled epoch against the simulator's; `whole` when none of its lines was hurt.
void expectMeant(const Epoch& got, const sim::Epoch& meant, const sim::SentenceSet& set,
                 bool whole) {
  sim::UtcTime t = sim::utcFromSeconds(meant.utc);
  ASSERT_TRUE(got.time);
  EXPECT_EQ(got.time->hour, t.hour);
  EXPECT_EQ(got.time->minute, t.minute);
  EXPECT_EQ(got.time->second, t.second);
  EXPECT_EQ(got.time->millisecond, 0);
  if (got.date || whole) {
    ASSERT_TRUE(got.date);
    EXPECT_EQ(got.date->year, t.year);
    EXPECT_EQ(got.date->month, t.month);
    EXPECT_EQ(got.date->day, t.day);
  }

  EXPECT_EQ(got.hasFix(), meant.fix);
  if (meant.fix && got.position) {
    EXPECT_NEAR(got.position->latitude, asSent(meant.motion.latitude), 1e-10);
    EXPECT_NEAR(got.position->longitude, asSent(meant.motion.longitude), 1e-10);
    EXPECT_FALSE(got.position.disputed);
  }
  if (meant.fix && got.altitude) {
    EXPECT_NEAR(*got.altitude, rounded(meant.motion.altitude, 1), 1e-9);
  }
  bool motion = has(set, sim::Kind::kRmc) || has(set, sim::Kind::kVtg);
  if (meant.fix && motion && whole) {
    ASSERT_TRUE(got.speed);
    ASSERT_TRUE(got.course);
  }
  if (got.speed) {
    EXPECT_NEAR(*got.speed, rounded(meant.motion.speedKnots, 3), 1e-9);
  }
  if (got.course) {
    EXPECT_NEAR(*got.course, rounded(meant.motion.course, 2), 1e-9);
  }
  if (!meant.fix) {
    EXPECT_FALSE(got.speed);
    EXPECT_FALSE(got.altitude);
  }

  if (got.hasGsa || whole) {
    ASSERT_TRUE(got.hasGsa);
    EXPECT_EQ(static_cast<int>(got.used.count), meant.used);
  }

  if (!has(set, sim::Kind::kGsv)) {
    EXPECT_FALSE(got.sky.present());
    return;
  }
  if (whole) {
    ASSERT_TRUE(got.sky.complete());
  }
  if (!got.sky.present()) return;
  // Every satellite that is in the sky is one the simulator sent, with its values; every one it
  // sent is in the sky unless its system's group is incomplete.
  std::size_t matched = 0;
  for (const sim::SatelliteView& v : meant.satellites) {
    GnssSystem system = systemOf(v.system);
    int id = system == GnssSystem::kGlonass ? v.id - 64 : v.id;
    auto sky = got.sky.satellites();
    auto it = std::find_if(sky.begin(), sky.end(), [&](const navtap::nmea::Satellite& s) {
      return s.system == system && s.id == id;
    });
    if (it == sky.end()) {
      EXPECT_TRUE(got.sky.incomplete(system)) << navtap::nmea::systemName(system) << " " << id;
      continue;
    }
    ++matched;
    SCOPED_TRACE(std::string(navtap::nmea::systemName(system)) + " " + std::to_string(id));
    EXPECT_EQ(it->nmea, v.id);
    EXPECT_EQ(it->elevation, v.elevation);
    EXPECT_EQ(it->azimuth, v.azimuth);
    EXPECT_EQ(it->snr, v.snr > 0 ? std::optional<int>(v.snr) : std::nullopt);
    EXPECT_EQ(it->used, v.used);
    if (set.dialect == sim::Dialect::kMultiSystem) {
      EXPECT_EQ(it->signal, sim::info(v.system).signalId);
    } else {
      EXPECT_FALSE(it->signal.has_value());
    }
  }
  EXPECT_EQ(matched, got.sky.satellites().size());
  if (got.sky.complete()) {
    EXPECT_EQ(got.sky.inView(), static_cast<int>(meant.satellites.size()));
  }
}

TEST(SimEpochs, EveryEpochIsWhatTheSimulatorMeant) {
  const SimRun runs[] = {
      {"2400: GGA GSA RMC, no GSV", 2400, kStart, false},
      {"4800: GPS only", 4800, kStart, false},
      {"9600", 9600, kStart, false},
      {"19200: four systems in NMEA 4.10", 19200, kStart, false},
      {"4800 across midnight", 4800, kMidnight, false},
      {"19200 across midnight", 19200, kMidnight, false},
      {"4800 damaged", 4800, kStart, true},
      {"19200 damaged", 19200, kStart, true},
      {"4800 damaged across midnight", 4800, kMidnight, true},
      {"19200 damaged across midnight", 19200, kMidnight, true},
  };
  for (const SimRun& run : runs) {
    SCOPED_TRACE(run.text);
    auto set = sim::setForBaud(run.baud);
    ASSERT_TRUE(set.has_value());
    sim::ReceiverSettings settings;
    settings.systems = sim::systemsOf(set->dialect);
    settings.latitude = 48.1173;
    settings.longitude = 11.516667;
    settings.startUtc = run.start;
    settings.seed = 20240315;
    sim::Receiver receiver(settings);

    navtap::nmea::Parser parser;
    navtap::nmea::EpochAssembler assembler;
    std::vector<Epoch> got;
    std::vector<sim::Epoch> meant;
    std::vector<bool> whole;
    for (int n = 1; n <= kEpochs; ++n) {
      meant.push_back(receiver.next());
      Damage d = run.damage ? damageOf(n) : Damage::kNone;
      whole.push_back(d == Damage::kNone);
      for (std::string line : damaged(sim::epochSentences(meant.back(), *set), d)) {
        if (line.size() >= 2 && line.ends_with("\r\n")) line.resize(line.size() - 2);
        auto sentence = parser.parse(line);
        if (!sentence) continue;  // a cut line
        assembler.add(*sentence);
        while (const Epoch* e = assembler.next()) got.push_back(*e);
      }
    }
    assembler.finish();
    while (const Epoch* e = assembler.next()) got.push_back(*e);

    ASSERT_EQ(got.size(), meant.size());
    int fixes = 0, incomplete = 0, carried = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE("epoch " + std::to_string(i + 1));
      expectMeant(got[i], meant[i], *set, whole[i]);
      fixes += got[i].hasFix();
      incomplete += got[i].sky.present() && !got[i].sky.complete();
      carried += got[i].date.source == navtap::nmea::Source::kCarried;
    }
    // The run says something: a fix soon after the start, and the damage seen where it was done.
    EXPECT_GT(fixes, kEpochs - 10);
    if (run.damage) {
      if (!has(*set, sim::Kind::kZda)) {
        EXPECT_GT(carried, 0);  // the epochs without their RMC
      }
      if (has(*set, sim::Kind::kGsv)) {
        EXPECT_GT(incomplete, 0);
      }
    }
    if (!run.damage) {
      EXPECT_EQ(assembler.strays(), 0);
      EXPECT_TRUE(assembler.knowsCycle());
    }
  }
}

}  // namespace
