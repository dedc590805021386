// Every real capture through the parser and the epoch assembler: no failure, refused lines
// skipped, every epoch keeping what an epoch promises. For a few captures whose sentences were
// read by hand, the epochs' count and first and last times as the sentences give them.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "examples/capture_lines.h"
#include "navtap/nmea/epoch_assembler.h"
#include "support/corpus.h"

namespace {

using navtap::nmea::Epoch;
using navtap::nmea::GnssSystem;

struct Assembled {
  std::vector<Epoch> epochs;
  navtap::nmea::ReaderCounts counts;
};

Assembled assemble(const std::filesystem::path& file) {
  navtap::nmea::Parser parser;
  navtap::nmea::EpochAssembler assembler;
  Assembled out;
  auto take = [&] {
    while (const Epoch* e = assembler.next()) out.epochs.push_back(*e);
  };
  auto counts = navtap::examples::forEachSentence(file.string(), parser, [&](const auto& s) {
    assembler.add(s);
    take();
  });
  EXPECT_TRUE(counts.has_value()) << file;
  if (counts) out.counts = *counts;
  assembler.finish();
  take();
  return out;
}

std::string timeText(const Epoch& e) {
  if (!e.time) return "none";
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d.%03d", e.time->hour, e.time->minute,
                e.time->second, e.time->millisecond);
  return text;
}

TEST(EpochCorpus, EveryCaptureGoesThrough) {
  if (!std::filesystem::is_directory(test::corpusDir())) GTEST_SKIP() << "no captures";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(test::corpusDir())) {
    if (entry.path().extension() != ".nmea") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    Assembled a = assemble(entry.path());
    for (const Epoch& e : a.epochs) {
      EXPECT_LE(e.sky.inView(), static_cast<int>(e.sky.satellites().size()));
      for (const auto& s : e.sky.satellites()) {
        EXPECT_EQ(s.used.has_value(), e.hasGsa);
        EXPECT_EQ(s.used.value_or(false), e.used.contains(s.system, s.id));
      }
      if (e.hasFix()) {
        EXPECT_TRUE(e.position->valid);
      }
    }
  }
  EXPECT_GT(files, 0);
}

TEST(EpochCorpus, CountsAndTimesOfCapturesReadByHand) {
  if (!std::filesystem::is_directory(test::corpusDir())) GTEST_SKIP() << "no captures";
  struct Case {
    const char* file;
    std::size_t epochs;
    const char* first;
    const char* last;
    bool complete;  // every epoch with a sky has it whole, but at the capture's ends
  };
  // The count of runs of one UTC time among the timed sentences of each file.
  const Case cases[] = {
      {"ublox-neo-m9n-nmea.nmea", 61, "223745.000", "223845.000", true},  // starts with RMC
      {"ublox-zed-f9p-nmea.nmea", 29, "003956.000", "004024.000", true},
      {"furuno_gl_ga.nmea", 16, "120213.000", "120228.000", true},  // starts with RMC
      {"beidou-gb.nmea", 5, "053229.438", "053233.438", true},
      {"ais-nmea.nmea", 164, "213950.000", "214233.000", true},  // AIS between the GPS lines
      {"st-teseo-liv3f.nmea", 30, "203451.000", "203520.000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto path = test::corpusDir() / c.file;
    if (!std::filesystem::exists(path)) continue;
    Assembled a = assemble(path);
    ASSERT_EQ(a.epochs.size(), c.epochs);
    EXPECT_EQ(timeText(a.epochs.front()), c.first);
    EXPECT_EQ(timeText(a.epochs.back()), c.last);
    for (std::size_t i = 1; i < a.epochs.size(); ++i) {
      EXPECT_NE(timeText(a.epochs[i]), timeText(a.epochs[i - 1])) << i;
    }
    if (c.complete) {
      // The first and the last epoch may be cut by the capture's ends.
      for (std::size_t i = 1; i + 1 < a.epochs.size(); ++i) {
        const Epoch& e = a.epochs[i];
        if (e.sky.present()) {
          EXPECT_TRUE(e.sky.complete()) << timeText(e);
        }
      }
    }
  }
}

// The u-blox NEO-M9N sends NMEA 4.10: per-system GSA with their system identifiers, GSV groups
// with their signals. Its first epoch, read by hand.
TEST(EpochCorpus, TheFirstEpochOfANmea410Receiver) {
  auto path = test::corpusDir() / "ublox-neo-m9n-nmea.nmea";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no captures";
  Assembled a = assemble(path);
  ASSERT_FALSE(a.epochs.empty());
  const Epoch& e = a.epochs.front();
  EXPECT_EQ(e.date->year, 2020);
  EXPECT_EQ(e.date->month, 7);
  EXPECT_EQ(e.date->day, 11);
  EXPECT_TRUE(e.hasFix());
  EXPECT_EQ(*e.quality, '2');
  EXPECT_EQ(*e.faaMode, 'D');
  // GSA: 8 GPS and SBAS, 7 GLONASS, 5 Galileo, 5 BeiDou.
  EXPECT_EQ(e.used.count, 25u);
  EXPECT_EQ(e.used.countOf(navtap::nmea::GnssSystem::kGlonass), 7);
  EXPECT_EQ(e.used.countOf(navtap::nmea::GnssSystem::kSbas), 2);  // 44 and 51: PRN 131, 138
  // GSV: 16 GPS and SBAS, 10 GLONASS, 10 Galileo, 7 BeiDou.
  EXPECT_EQ(e.sky.inView(), 43);
  EXPECT_TRUE(e.sky.complete());
}

// The epochs of a capture with the time hhmmss (whole seconds), in the order given out.
std::vector<Epoch> epochsAt(const Assembled& a, int hhmmss) {
  std::vector<Epoch> out;
  for (const Epoch& e : a.epochs) {
    if (e.time && e.time->hour * 10000 + e.time->minute * 100 + e.time->second == hhmmss) {
      out.push_back(e);
    }
  }
  return out;
}

// Sentences that come after the learnt end of the cycle go into their epoch, given out again:
// the Quectel L70's GSV group every few seconds after GSA, the Ericsson GRU's two GSA after GLL.
TEST(EpochCorpus, LateSentencesOfRealReceiversReviseTheirEpoch) {
  struct Case {
    const char* file;
    int time;
    std::size_t used;  // satellites the GSA list
    int inView;        // 0: no GSV
  };
  const Case cases[] = {{"quectel-L70.nmea", 150121, 8, 13},
                        {"ericsson-gru04-02-70sec.nmea", 213715, 12, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto path = test::corpusDir() / c.file;
    if (!std::filesystem::exists(path)) continue;
    Assembled a = assemble(path);
    std::vector<Epoch> given = epochsAt(a, c.time);
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[0].revision, 0);
    EXPECT_EQ(given[1].revision, 1);
    EXPECT_LT(given[0].sentences, given[1].sentences);
    const Epoch& e = given[1];
    EXPECT_TRUE(e.hasGsa);
    EXPECT_EQ(*e.fixType, '3');
    EXPECT_EQ(e.used.count, c.used);
    EXPECT_EQ(e.sky.present(), c.inView > 0);
    if (c.inView > 0) {
      EXPECT_TRUE(e.sky.complete());
      EXPECT_EQ(e.sky.inView(), c.inView);
    }
  }
}

// The SiRF receiver's GN GSA lists BeiDou 1 as 201, the number its GB GSV gives it; by the
// ranges alone 201 would be QZSS 9.
TEST(EpochCorpus, GsaNumbersAreTheReceiversOwnGsvNumbers) {
  auto path = test::corpusDir() / "beidou-gb.nmea";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no captures";
  Assembled a = assemble(path);
  std::vector<Epoch> at = epochsAt(a, 53233);
  ASSERT_EQ(at.size(), 1u);
  const Epoch& e = at[0];
  EXPECT_EQ(e.used.count, 7u);
  EXPECT_TRUE(e.used.contains(GnssSystem::kBeidou, 1));
  EXPECT_FALSE(e.used.contains(GnssSystem::kQzss, 9));
  const navtap::nmea::Satellite* b1 = e.sky.find(GnssSystem::kBeidou, 1);
  ASSERT_NE(b1, nullptr);
  EXPECT_EQ(b1->nmea, 201);
  EXPECT_EQ(b1->used, true);
}

// The Quectel LC79D gives a signal only in a group's last sentence, re-lists three GPS satellites
// there on signal 8, and numbers Galileo 101-136: its first epoch, read from the sentences.
TEST(EpochCorpus, EverySatelliteOfTheQuectelLc79dIsInItsSky) {
  auto path = test::corpusDir() / "quectelLC79D.nmea";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no captures";
  Assembled a = assemble(path);
  std::vector<Epoch> at = epochsAt(a, 115033);
  ASSERT_EQ(at.size(), 1u);
  const auto& sky = at[0].sky;
  EXPECT_TRUE(sky.complete());
  EXPECT_EQ(sky.satellites().size(), 22u);
  EXPECT_EQ(sky.inView(), 17);
  struct Want {
    GnssSystem system;
    int id;
    std::optional<int> signal;
    int nmea;
  };
  const Want wants[] = {
      {GnssSystem::kGps, 5, std::nullopt, 5},
      {GnssSystem::kGps, 6, std::nullopt, 6},
      {GnssSystem::kGps, 6, 8, 6},
      {GnssSystem::kGps, 30, 8, 30},
      {GnssSystem::kGlonass, 10, std::nullopt, 74},
      {GnssSystem::kQzss, 2, std::nullopt, 2},
      {GnssSystem::kBeidou, 19, std::nullopt, 219},
      {GnssSystem::kGalileo, 2, std::nullopt, 102},
      {GnssSystem::kGalileo, 3, 1, 103},
  };
  for (const Want& w : wants) {
    SCOPED_TRACE(std::string(navtap::nmea::systemName(w.system)) + " " + std::to_string(w.id));
    const navtap::nmea::Satellite* s = sky.find(w.system, w.id, w.signal);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->nmea, w.nmea);
  }
  for (const Epoch& e : a.epochs) {
    if (e.sky.present()) {
      EXPECT_TRUE(e.sky.complete()) << timeText(e);
    }
  }
}

// The Magellan sends GLL's time with three decimals, GGA's and RMC's with two: 200620.303 and
// 200620.30 are one epoch, 200621.297 and 200621.30 are not.
TEST(EpochCorpus, TimesOfOneSecondWithOtherDecimalsAreOneEpoch) {
  auto path = test::corpusDir() / "eXplorist210.nmea";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no captures";
  Assembled a = assemble(path);
  std::vector<Epoch> at = epochsAt(a, 200620);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_EQ(at[0].time.source, navtap::nmea::Source::kGga);
  EXPECT_EQ(at[0].time->millisecond, 300);
  EXPECT_FALSE(at[0].time.disputed);
  EXPECT_EQ(at[0].sentences, 4);  // GLL, GGA, RMC, GSA
  EXPECT_EQ(epochsAt(a, 200621).size(), 2u);
}

}  // namespace
