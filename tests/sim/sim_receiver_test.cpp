// The simulated receiver without a pseudo-terminal: what it says epoch by epoch, held against
// navtap's parser, NMEA 0183's limits and the physics it claims.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/reading_loop.h"
#include "navtap/nmea.h"
#include "tools/sim/receiver.h"
#include "tools/sim/sentence_set.h"
#include "tools/sim/simulation.h"
#include "tools/sim/track.h"

namespace {

// Checks what the simulated receiver says without any line or clock: batches from a simulation, or
// epochs taken straight from a receiver, are compared with sentence rules, with navtap's own
// parser and with the motion they describe. A sentence set chosen by baud rate fixes the dialect,
// and the same set must supply both the receiver's settings and the formatting. Receivers and
// simulations are stateful, each next() moving one epoch on, so the tests compare neighbouring
// epochs in order. Seeds and the start time are fixed, so a run can be repeated.
constexpr std::int64_t kStart = 1710489600;  // 2024-03-15 08:00:00 UTC

navtap::sim::SentenceSet setAt(std::int64_t baud) {
  auto set = navtap::sim::setForBaud(baud);
  EXPECT_TRUE(set.has_value());
  return set ? *set : navtap::sim::SentenceSet{};
}

// The satellite systems come from the set's dialect, so that the receiver simulates the ones its
// sentences can report. The default position is 4807.038 N, 01131.000 E in NMEA's degrees and
// minutes.
navtap::sim::ReceiverSettings settings(const navtap::sim::SentenceSet& set, std::uint64_t seed,
                                       double lat = 48.1173, double lon = 11.516667) {
  navtap::sim::ReceiverSettings s;
  s.systems = navtap::sim::systemsOf(set.dialect);
  s.latitude = lat;
  s.longitude = lon;
  s.startUtc = kStart;
  s.seed = seed;
  return s;
}

std::string withoutEnding(const std::string& line) { return line.substr(0, line.size() - 2); }

// Field 0 is the address without the dollar sign, and empty fields are kept: "$GPTXT,01,,*00"
// gives GPTXT, 01 and two empty strings. At the last field comma is npos, and substr cuts the
// oversized count at the end of the body.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::string body = line.substr(1, line.find('*') - 1);
  std::vector<std::string> fields;
  std::size_t from = 0;
  while (true) {
    auto comma = body.find(',', from);
    fields.push_back(body.substr(from, comma - from));
    if (comma == std::string::npos) return fields;
    from = comma + 1;
  }
}

TEST(SimReceiver, EverySentenceIsAcceptedAndKeepsToNmeaLimits) {
  // Both dialects, and places in every quarter of the globe, the antimeridian among them.
  struct Case {
    const char* text;
    std::int64_t baud;
    std::uint64_t seed;
    double lat, lon;
  };
  const Case cases[] = {
      {"GPS only, Munich", 9600, 1, 48.1173, 11.516667},
      {"GPS only, Sydney", 9600, 2, -33.8688, 151.2093},
      {"multi-system, Munich", 115200, 3, 48.1173, 11.516667},
      {"multi-system, New York", 115200, 4, 40.7128, -74.0060},
      {"multi-system, south of the equator at the antimeridian", 115200, 5, -0.0001, 179.9999},
  };
  static const std::regex shape(R"(^\$[A-Z]{5},[^*\r\n]*\*[0-9A-F]{2}\r\n$)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    navtap::sim::SentenceSet set = setAt(c.baud);
    navtap::sim::Simulation simulation(settings(set, c.seed, c.lat, c.lon), set, 1, 600);
    const std::size_t widest = navtap::sim::widestEpochBytes(set);
    while (auto batch = simulation.next()) {
      std::size_t bytes = 0;
      for (const std::string& line : batch->lines) {
        SCOPED_TRACE(line);
        bytes += line.size();
        // NMEA 0183 allows 82 characters, the dollar sign and the CR LF included.
        EXPECT_LE(line.size(), 82u);
        EXPECT_TRUE(std::regex_match(line, shape));
        unsigned sum = 0;
        // The checksum is the XOR of the characters between the dollar sign and the star. The cast
        // keeps a char above 127 from being sign-extended into the higher bits of sum.
        for (char ch : line.substr(1, line.find('*') - 1)) sum ^= static_cast<unsigned char>(ch);
        EXPECT_EQ(std::strtoul(line.substr(line.find('*') + 1, 2).c_str(), nullptr, 16), sum);
        auto sentence = navtap::app::processParser().parse(withoutEnding(line));
        EXPECT_TRUE(sentence.has_value()) << sentence.error().message;
      }
      // The bound is for numbered epochs; what is sent as epoch 0, before them, is not held to it.
      if (batch->epoch > 0) {
        EXPECT_LE(bytes, widest);
      }
    }
  }
}

TEST(SimReceiver, GsvGroupsHaveTheRightSizes) {
  navtap::sim::SentenceSet set = setAt(115200);
  navtap::sim::Simulation simulation(settings(set, 11), set, 1, 400);
  std::set<int> sizesSeen;
  while (auto batch = simulation.next()) {
    if (batch->epoch == 0) continue;
    // Each talker's GSV sentences, in order.
    std::map<std::string, std::vector<std::vector<std::string>>> groups;
    for (const std::string& line : batch->lines) {
      auto f = fieldsOf(line);
      if (f[0].ends_with("GSV")) groups[f[0]].push_back(f);
    }
    ASSERT_EQ(groups.size(), 4u);  // GP, GL, GA, BD
    for (const auto& [talker, group] : groups) {
      SCOPED_TRACE(talker + " in epoch " + std::to_string(batch->epoch));
      int inView = std::stoi(group[0][3]);
      sizesSeen.insert(inView);
      // Four satellites go in a sentence, rounded up, and a talker with none in view still sends
      // one sentence. With 11 in view there are (11 + 3) / 4 = 3 sentences.
      ASSERT_EQ(group.size(), static_cast<std::size_t>(inView == 0 ? 1 : (inView + 3) / 4));
      int blocks = 0;
      for (std::size_t n = 0; n < group.size(); ++n) {
        const auto& f = group[n];
        EXPECT_EQ(f[1], std::to_string(group.size()));
        EXPECT_EQ(f[2], std::to_string(n + 1));
        EXPECT_EQ(std::stoi(f[3]), inView);
        // Address, three counts, whole blocks of four, the signal.
        ASSERT_EQ((f.size() - 5) % 4, 0u);
        int here = static_cast<int>((f.size() - 5) / 4);
        // Full sentences come first and the last has the rest: 11 in view gives blocks of 4, 4 and
        // 3, the last from 11 - 4 * 2. With none in view the count is 0.
        EXPECT_EQ(here, std::min(4, inView - 4 * static_cast<int>(n)));
        blocks += here;
      }
      EXPECT_EQ(blocks, inView);
    }
  }
  EXPECT_GE(sizesSeen.size(), 3u) << "the number in view hardly changes";
}

TEST(SimReceiver, StartsWithoutFixThenFollowsItsTrack) {
  navtap::sim::SentenceSet set = setAt(115200);
  navtap::sim::Receiver receiver(settings(set, 21));
  navtap::sim::Epoch first = receiver.next();
  EXPECT_FALSE(first.fix);
  // Before the fix the time is known but the position is left empty, with quality 0, no satellites
  // used and 99.99 as HDOP.
  EXPECT_EQ(withoutEnding(navtap::sim::gga(first, set.dialect)),
            "$GNGGA,080000.00,,,,,0,00,99.99,,,,,,*70");
  EXPECT_EQ(withoutEnding(navtap::sim::rmc(first, set.dialect)),
            "$GNRMC,080000.00,V,,,,,,,150324,,,N,V*10");

  int firstFix = 0;
  // What RMC carried at the previous fix: every one of these fields is sent once there is a fix.
  struct Fix {
    double latitude, longitude, speed, course;
  };
  std::optional<Fix> before;
  std::set<std::int64_t> satelliteCounts;
  std::set<std::string> hdops;
  double lowest = 1e9, highest = -1e9, fastest = 0;
  for (int n = 2; n <= 900; ++n) {
    navtap::sim::Epoch e = receiver.next();
    SCOPED_TRACE("epoch " + std::to_string(n));
    if (!e.fix) {
      // Epochs without a fix may come only before the first one. This also makes before exactly
      // one epoch, one second, older than the current report.
      ASSERT_EQ(firstFix, 0) << "the fix was lost";
      continue;
    }
    if (firstFix == 0) firstFix = n;
    // The motion is checked on the printed and parsed sentence, not on the epoch's own numbers, so
    // that formatting and rounding are tested too.
    std::string line = withoutEnding(navtap::sim::rmc(e, set.dialect));
    auto sentence = navtap::app::processParser().parse(line);
    ASSERT_TRUE(sentence.has_value());
    const auto& sent = std::get<navtap::nmea::Rmc>(sentence->value);
    ASSERT_TRUE(sent.latitude && sent.longitude && sent.speed && sent.course);
    const Fix rmc{*sent.latitude, *sent.longitude, *sent.speed, *sent.course};
    if (before) {
      // The new position is the old one moved by the new speed for a second, along the new
      // course, within what the printed digits hold (1e-5 minutes is 2 cm, 0.001 knots 0.5 mm).
      double metres = navtap::sim::distanceMetres(before->latitude, before->longitude, rmc.latitude,
                                                  rmc.longitude);
      // A knot is 1852 m an hour: at 20 knots the position must move 10.29 m in the second.
      EXPECT_NEAR(metres, rmc.speed * 1852 / 3600, 0.05);
      // Over shorter distances the bearing means little: at 2 m, a rounding error of 2 cm across
      // the track already turns it by about half a degree.
      if (metres > 2) {
        double bearing = navtap::sim::courseDegrees(before->latitude, before->longitude,
                                                    rmc.latitude, rmc.longitude);
        // The remainder brings the difference into -180 to 180, so that 359.8 against 0.1 counts
        // as -0.3 and not as 359.7.
        EXPECT_NEAR(std::remainder(bearing - rmc.course, 360.0), 0, 0.5);
      }
      // Smooth: about 1 m/s² and 6° a second at the most.
      EXPECT_LE(std::fabs(rmc.speed - before->speed), 2.2);
      if (rmc.speed > 1) {
        EXPECT_LE(std::fabs(std::remainder(rmc.course - before->course, 360.0)), 6.5);
      }
    }
    before = rmc;
    satelliteCounts.insert(e.used);
    hdops.insert(std::to_string(e.dops.hdop));
    lowest = std::min(lowest, e.motion.altitude);
    highest = std::max(highest, e.motion.altitude);
    fastest = std::max(fastest, e.motion.speedKnots);
  }
  EXPECT_GE(firstFix, 4);
  EXPECT_LE(firstFix, 8);
  EXPECT_GT(fastest, 10) << "it never got going";
  EXPECT_GT(highest - lowest, 5) << "the altitude hardly moves";
  EXPECT_GE(satelliteCounts.size(), 3u);
  EXPECT_GE(hdops.size(), 5u);
}

TEST(SimReceiver, SatellitesRiseAndSetAndTheirSignalsVary) {
  navtap::sim::SentenceSet set = setAt(115200);
  navtap::sim::Receiver receiver(settings(set, 31));
  std::set<std::pair<int, int>> inView, rose, set_;
  std::map<std::pair<int, int>, std::set<int>> snrs;
  for (int n = 1; n <= 3600; ++n) {
    navtap::sim::Epoch e = receiver.next();
    std::set<std::pair<int, int>> now;
    for (const navtap::sim::SatelliteView& s : e.satellites) {
      // The system is part of the key because satellites of two systems may have the same number.
      auto key = std::make_pair(static_cast<int>(s.system), s.id);
      now.insert(key);
      if (s.snr > 0) snrs[key].insert(s.snr);
      // inView still holds the previous epoch here. The first epoch is left out, or every
      // satellite it shows would count as risen.
      if (n > 1 && !inView.contains(key)) rose.insert(key);
    }
    for (const auto& key : inView) {
      if (!now.contains(key)) set_.insert(key);
    }
    inView = now;
  }
  EXPECT_GE(rose.size(), 4u);
  EXPECT_GE(set_.size(), 4u);
  std::size_t varying = 0;
  // Adds 1 for each satellite that showed at least five different signal strengths; values of 0
  // were not collected.
  for (const auto& [key, values] : snrs) varying += values.size() >= 5;
  EXPECT_GE(varying, 10u);
}

TEST(SimReceiver, SetsByBaudRate) {
  using navtap::sim::Kind;
  struct Case {
    std::int64_t baud;
    navtap::sim::Dialect dialect;
    std::vector<Kind> kinds;
  };
  const Case cases[] = {
      {2400, navtap::sim::Dialect::kGpsOnly, {Kind::kGga, Kind::kGsa, Kind::kRmc}},
      {4800,
       navtap::sim::Dialect::kGpsOnly,
       {Kind::kGga, Kind::kGsa, Kind::kGsv, Kind::kRmc, Kind::kVtg}},
      {9600,
       navtap::sim::Dialect::kGpsOnly,
       {Kind::kGga, Kind::kGsa, Kind::kGsv, Kind::kRmc, Kind::kVtg, Kind::kGll, Kind::kZda,
        Kind::kGns}},
      {19200,
       navtap::sim::Dialect::kMultiSystem,
       {Kind::kGga, Kind::kGsa, Kind::kGsv, Kind::kRmc, Kind::kVtg, Kind::kGll, Kind::kZda,
        Kind::kGns}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baud);
    navtap::sim::SentenceSet set = setAt(c.baud);
    EXPECT_EQ(set.dialect, c.dialect);
    EXPECT_EQ(set.kinds, c.kinds);
    // At ten bits a byte the line carries baud / 10 bytes a second, 480 at 4800 baud, and a whole
    // epoch has to fit into its second even at its widest.
    EXPECT_LE(navtap::sim::widestEpochBytes(set), static_cast<std::size_t>(c.baud / 10));
  }
  // A full multi-system epoch is over 1 KB: more than 9600 baud carries in a second.
  navtap::sim::SentenceSet full{navtap::sim::Dialect::kMultiSystem, setAt(19200).kinds};
  // Same kinds as the 9600 baud set but in the multi-system dialect, which is why 9600 baud, with
  // 960 bytes a second, stays with GPS only.
  EXPECT_GT(navtap::sim::widestEpochBytes(full), 1024u);
  EXPECT_GT(navtap::sim::widestEpochBytes(full), 960u);

  auto tooSlow = navtap::sim::setForBaud(300);
  ASSERT_FALSE(tooSlow.has_value());
  EXPECT_EQ(tooSlow.error().message,
            "--baud 300 carries 30 bytes a second, fewer than the longest GGA sentence (78)");
}

TEST(SimReceiver, OneSeedOneStream) {
  navtap::sim::SentenceSet set = setAt(115200);
  // Each call builds a new simulation, so nothing carries over from one stream to the next. Start
  // time and place are the same for all, which leaves the seed as the only difference.
  auto stream = [&](std::uint64_t seed) {
    navtap::sim::Simulation simulation(settings(set, seed), set, 1, 50);
    std::string all;
    while (auto batch = simulation.next()) {
      for (const std::string& line : batch->lines) all += line;
    }
    return all;
  };
  EXPECT_EQ(stream(7), stream(7));
  EXPECT_NE(stream(7), stream(8));
}

}  // namespace
