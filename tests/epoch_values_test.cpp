// What an epoch says beyond the values themselves: which are from a sentence that says it has no
// fix, what the other sentence said in a disagreement, the kinds of fix, the UTC instant, and the
// sky's satellites found, counted and marked used.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/epoch_feed.h"

namespace {

using navtap::nmea::Epoch;
using navtap::nmea::FixKind;
using navtap::nmea::GnssSystem;
using navtap::nmea::Source;
using Feed = test::EpochFeed;

// The count is checked with EXPECT because ASSERT needs a function that returns void. On no epoch
// the caller gets an empty one and its own checks fail next; on several it gets the first, and the
// failure is already recorded.
Epoch oneEpoch(const std::vector<std::string>& lines) {
  Feed f;
  f.addAll(lines);
  f.finish();
  EXPECT_EQ(f.epochs.size(), 1u);
  return f.epochs.empty() ? Epoch{} : f.epochs[0];
}

TEST(EpochValues, SpeedAndCourseOfASentenceWithoutAFixAreMarked) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    bool valid;
    Source source;
  };
  // In the last case RMC is fed first and VTG second. Both give a speed and a course, but RMC's
  // status is V and VTG's mode is A, so the valid pair is expected to be kept, with VTG as its
  // source.
  const Case cases[] = {
      {"RMC V",
       {"$GPRMC,120000,V,4807.038,N,01131.000,E,000.0,000.0,150324,,,N"},
       false,
       Source::kRmc},
      {"VTG N", {"$GPVTG,000.0,T,,M,000.0,N,000.0,K,N"}, false, Source::kVtg},
      {"RMC A",
       {"$GPRMC,120000,A,4807.038,N,01131.000,E,001.0,010.0,150324,,,A"},
       true,
       Source::kRmc},
      {"a valid VTG before an RMC V",
       {"$GPRMC,120000,V,4807.038,N,01131.000,E,000.0,000.0,150324,,,N",
        "$GPVTG,010.0,T,,M,001.0,N,001.9,K,A"},
       true,
       Source::kVtg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Epoch e = oneEpoch(c.lines);
    // This asks whether a value is there, not whether it is above zero: the 000.0 of a sentence
    // without a fix is expected to be kept and marked as not valid, rather than dropped.
    ASSERT_TRUE(e.speed);
    ASSERT_TRUE(e.course);
    EXPECT_EQ(e.speed.valid, c.valid);
    EXPECT_EQ(e.course.valid, c.valid);
    EXPECT_EQ(e.speed.source, c.source);
  }
}

TEST(EpochValues, ADisputeKeepsWhatTheOtherSentenceSaid) {
  // Three latitudes disagree: 48 + 7.100/60 = 48.118333 from RMC, 48.117300 from GGA and 48.120000
  // from GLL. GGA's is kept though RMC came earlier, and GLL's must not overwrite RMC's as the
  // other value.
  Epoch e = oneEpoch({"$GPRMC,120000,A,4807.100,N,01131.000,E,1.0,10.0,150324,,,A",
                      "$GPGGA,120000,4807.038,N,01131.000,E,1,05,1.0,500.0,M,,M,,",
                      "$GPGLL,4807.200,N,01131.000,E,120000,A,A"});
  ASSERT_TRUE(e.position.disputed);
  EXPECT_EQ(e.position.source, Source::kGga);
  ASSERT_TRUE(e.position.other);
  EXPECT_EQ(e.position.otherSource, Source::kRmc);  // the first one the preference did not keep
  EXPECT_NEAR(e.position.other->latitude, 48.118333, 1e-6);
  // Only RMC carries a speed here, so a disputed position must leave the speed undisputed and
  // without another value.
  EXPECT_FALSE(e.speed.disputed);
  EXPECT_FALSE(e.speed.other);
}

TEST(EpochValues, TheKindOfFixTellsDeadReckoningApart) {
  struct Case {
    const char* line;
    FixKind kind;
  };
  // GNS has one mode letter for each system: in "NA" the leading N must not hide the A after it,
  // and in "EN" the E decides. The RMC with an empty mode falls back on its status A.
  const Case cases[] = {
      {"$GPGGA,120000,4807.038,N,01131.000,E,1,05,1.0,1,M,,M,,", FixKind::kSatellite},
      {"$GPGGA,120000,4807.038,N,01131.000,E,4,05,1.0,1,M,,M,,", FixKind::kSatellite},
      {"$GPGGA,120000,4807.038,N,01131.000,E,6,05,1.0,1,M,,M,,", FixKind::kDeadReckoning},
      {"$GPGGA,120000,4807.038,N,01131.000,E,0,00,,,M,,M,,", FixKind::kNone},
      {"$GPRMC,120000,A,4807.038,N,01131.000,E,,,150324,,,E", FixKind::kDeadReckoning},
      {"$GPRMC,120000,A,4807.038,N,01131.000,E,,,150324,,,M", FixKind::kManual},
      {"$GPRMC,120000,A,4807.038,N,01131.000,E,,,150324,,,S", FixKind::kSimulator},
      {"$GPRMC,120000,A,4807.038,N,01131.000,E,,,150324,,,", FixKind::kSatellite},
      {"$GNGNS,120000,4807.038,N,01131.000,E,EN,05,1.0,1,,,", FixKind::kDeadReckoning},
      {"$GNGNS,120000,4807.038,N,01131.000,E,NA,05,1.0,1,,,", FixKind::kSatellite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Epoch e = oneEpoch({c.line});
    EXPECT_EQ(e.fixKind(), c.kind);
  }
  // The typed readings of the raw characters: a character without a meaning in the enum gives an
  // empty optional, not a default kind.
  Epoch e = oneEpoch({"$GPGGA,120000,4807.038,N,01131.000,E,6,05,1.0,1,M,,M,,",
                      "$GPGSA,A,3,01,,,,,,,,,,,,1.5,1.0,1.1"});
  EXPECT_EQ(e.ggaQuality(), navtap::nmea::GgaQuality::kDeadReckoning);
  EXPECT_EQ(e.gsaFixType(), navtap::nmea::GsaFixType::k3d);
  EXPECT_EQ(navtap::nmea::faaModeOf('R'), navtap::nmea::FaaMode::kRtkFixed);
  EXPECT_FALSE(navtap::nmea::faaModeOf('X'));
  EXPECT_FALSE(navtap::nmea::ggaQualityOf('9'));
}

TEST(EpochValues, TheInstantNeedsATimeAndADate) {
  using namespace std::chrono;
  Epoch dated = oneEpoch({"$GPRMC,235959.25,A,4807.038,N,01131.000,E,,,150324,,,A"});
  ASSERT_TRUE(dated.instant());
  EXPECT_EQ(*dated.instant(), sys_days(2024y / March / 15) + 23h + 59min + 59s + 250ms);
  // GGA carries a time but no date, so there is no instant.
  EXPECT_FALSE(oneEpoch({"$GPGGA,120000,4807.038,N,01131.000,E,1,05,1.0,1,M,,M,,"}).instant());
  // Second 60 is a leap second, which the system clock's time scale does not count, so the epoch
  // gives no instant rather than that of a neighbouring second.
  EXPECT_FALSE(oneEpoch({"$GPRMC,235960,A,4807.038,N,01131.000,E,,,150324,,,A"}).instant());
}

// The mark has three states: empty when no GSA came, false for satellite 1, which the GSA leaves
// out, and true for satellite 2, which it lists.
TEST(EpochValues, UsedIsUnknownWithoutGsa) {
  const std::string gsv = "$GPGSV,1,1,02,01,10,100,30,02,20,200,31";
  Epoch without = oneEpoch({"$GPGGA,120000,4807.038,N,01131.000,E,1,02,1.0,1,M,,M,,", gsv});
  for (const auto& s : without.sky.satellites()) EXPECT_FALSE(s.used.has_value()) << s.id;
  Epoch with = oneEpoch({"$GPGGA,120000,4807.038,N,01131.000,E,1,02,1.0,1,M,,M,,",
                         "$GPGSA,A,3,02,,,,,,,,,,,,1.5,1.0,1.1", gsv});
  EXPECT_EQ(with.sky.find(GnssSystem::kGps, 1)->used, false);
  EXPECT_EQ(with.sky.find(GnssSystem::kGps, 2)->used, true);
  EXPECT_EQ(with.sky.find(GnssSystem::kGps, 3), nullptr);
}

// Each sentence's satellites take that sentence's signal: a group whose signal comes only in its
// last sentence is whole, and a satellite listed again there is a second entry.
TEST(EpochValues, AGroupIsOneTalkersSentencesWhateverTheirSignals) {
  Epoch e =
      oneEpoch({"$GPGGA,120000,4807.038,N,01131.000,E,1,02,1.0,1,M,,M,,",
                "$GPGSV,2,1,03,01,10,100,30,02,20,200,31,03,30,300,32", "$GPGSV,2,2,03,02,,,27,8"});
  EXPECT_TRUE(e.sky.complete());
  // Three entries from the first sentence and one from the second make four, while satellite 2,
  // listed twice, counts once in view.
  EXPECT_EQ(e.sky.satellites().size(), 4u);
  EXPECT_EQ(e.sky.inView(), 3);
  ASSERT_NE(e.sky.find(GnssSystem::kGps, 2, 8), nullptr);
  // Without a signal asked for, the lookup gives the entry that has none, not the one on signal 8.
  EXPECT_EQ(e.sky.find(GnssSystem::kGps, 2)->signal, std::nullopt);
  EXPECT_EQ(e.sky.find(GnssSystem::kGps, 2, 8)->snr, 27);
}

// 128 satellites on two signals each fit; a group beyond is left out and the sky says so.
TEST(EpochValues, TheSkyHoldsTwoSignalsOfEverySatellite) {
  // Builds one whole GSV group, four satellites to a sentence, with the signal as the last field.
  // The division rounds up, so 64 satellites take 16 sentences and 5 would take 2, the last one
  // short.
  auto groups = [](int signal, int first, int count) {
    std::vector<std::string> lines;
    int sentences = (count + 3) / 4;
    for (int n = 0; n < sentences; ++n) {
      std::string line = "$GBGSV," + std::to_string(sentences) + "," + std::to_string(n + 1) + "," +
                         std::to_string(count);
      for (int i = n * 4; i < std::min(count, n * 4 + 4); ++i) {
        line += "," + std::to_string(first + i) + ",10,100,30";
      }
      lines.push_back(line + "," + std::to_string(signal));
    }
    return lines;
  };
  Feed f;
  f.add("$GPGGA,120000,4807.038,N,01131.000,E,1,02,1.0,1,M,,M,,");
  // BeiDou 1-64 on signals 1 and 3, 101-164 on signals 2 and 4.
  for (int signal : {1, 3}) {
    f.addAll(groups(signal, 1, 64));
    f.addAll(groups(signal + 1, 101, 64));
  }
  // The four groups before this one give 4 * 64 = 256 entries and fill the sky, so even four more
  // satellites find no room.
  f.addAll(groups(5, 1, 4));
  f.finish();
  ASSERT_EQ(f.epochs.size(), 1u);
  const auto& sky = f.epochs[0].sky;
  EXPECT_EQ(sky.satellites().size(), navtap::nmea::Sky::kMaxEntries);
  // Each satellite is listed on two signals but counts once: 256 entries, 128 in view.
  EXPECT_EQ(sky.inView(), 128);
  // The gap is kept by system and signal: losing the group on signal 5 must not mark BeiDou's
  // signal 1.
  EXPECT_TRUE(sky.incomplete(GnssSystem::kBeidou, 5));
  EXPECT_FALSE(sky.incomplete(GnssSystem::kBeidou, 1));
}

}  // namespace
