// The epoch assembler on short scripted receivers: boundaries and the learnt cycle, the date and
// midnight, preferences and disagreements, positions that are no fix, and the sky from whole GSV
// groups only.
#include "navtap/nmea/epoch_assembler.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "navtap/nmea.h"
#include "nmea/epoch/epoch_satellite_numbers.h"
#include "support/epoch_feed.h"

namespace {

using navtap::nmea::Epoch;
using navtap::nmea::EpochAssembler;
using navtap::nmea::GnssSystem;
using navtap::nmea::Source;

using Feed = test::EpochFeed;

// The -1 for an epoch without a time matches no second the tests expect, so a lost time fails the
// comparison instead of passing as second 0.
int secondOf(const Epoch& e) { return e.time ? e.time->second : -1; }

// The GSA and GSV sentences carry no time of their own; they join the second that the GGA before
// them opened, and the RMC with the same time stays in it. Nothing follows the RMC, so finish()
// must close the epoch.
TEST(EpochAssembler, MergesTheSentencesOfOneSecond) {
  Feed f;
  f.addAll({"$GPGGA,080001,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
            "$GPGSA,A,3,04,05,09,12,,,,,,,,,2.5,1.3,2.1",
            "$GPGSV,2,1,05,04,45,270,38,05,10,030,,09,80,120,44,12,33,200,41",
            "$GPGSV,2,2,05,40,20,150,30",  // SBAS PRN 127 in the numbering across systems
            "$GPRMC,080001,A,4807.038,N,01131.000,E,022.4,084.4,150324,003.1,W,A"});
  f.finish();
  // Exactly one epoch is asserted before the reference is taken, since with none the index below
  // would run past the vector.
  ASSERT_EQ(f.epochs.size(), 1u);
  const Epoch& e = f.epochs[0];
  EXPECT_EQ(e.time->hour, 8);
  EXPECT_EQ(e.time.source, Source::kGga);
  EXPECT_EQ(e.date->year, 2024);
  EXPECT_EQ(e.date->month, 3);
  EXPECT_EQ(e.date->day, 15);
  EXPECT_EQ(e.date.source, Source::kRmc);
  EXPECT_TRUE(e.hasFix());
  // 4807.038 is 48 degrees and 7.038 minutes, 48 + 7.038 / 60 = 48.1173. EXPECT_EQ compares
  // doubles exactly, so the literal carries the rounding of the computation; another order of
  // arithmetic in the conversion could change the last digits and fail here.
  EXPECT_EQ(e.position->latitude, 48.11729999999999);
  EXPECT_EQ(e.position.source, Source::kGga);
  // RMC repeats GGA's position to the last digit, so a second source alone does not make a
  // dispute.
  EXPECT_FALSE(e.position.disputed);
  EXPECT_EQ(*e.altitude, 545.4);
  EXPECT_EQ(*e.speed, 22.4);
  EXPECT_EQ(*e.course, 84.4);
  EXPECT_EQ(*e.quality, '1');
  EXPECT_EQ(*e.fixType, '3');
  EXPECT_EQ(*e.faaMode, 'A');
  EXPECT_EQ(*e.satellitesInUse, 8);
  // This counts the filled slots of the GSA list (04, 05, 09, 12), while the 8 above is GGA's own
  // figure. The two are kept side by side and need not agree.
  EXPECT_EQ(e.used.count, 4u);
  // GGA's HDOP 0.9 before GSA's 1.3: kept, and the disagreement shows.
  EXPECT_EQ(*e.hdop, 0.9);
  EXPECT_EQ(e.hdop.source, Source::kGga);
  EXPECT_TRUE(e.hdop.disputed);
  EXPECT_EQ(*e.pdop, 2.5);
  ASSERT_TRUE(e.sky.complete());
  // Four satellites from the first GSV sentence and one from the second, matching the 05 that both
  // announce.
  EXPECT_EQ(e.sky.inView(), 5);
  auto sky = e.sky.satellites();
  ASSERT_EQ(sky.size(), 5u);
  // Satellites stand in the order the GSV sentences list them: index 0 is 04, which the GSA names
  // as used, and index 1 is 05, whose signal strength field is empty.
  EXPECT_EQ(sky[0].used, true);
  EXPECT_FALSE(sky[0].signal.has_value());
  EXPECT_FALSE(sky[1].snr.has_value());
  EXPECT_EQ(sky[4].system, GnssSystem::kSbas);
  // The sentence number 40 becomes PRN 40 + 87 = 127, while nmea keeps the number as it was sent.
  EXPECT_EQ(sky[4].id, 127);
  EXPECT_EQ(sky[4].nmea, 40);
  EXPECT_EQ(sky[4].used, false);
  EXPECT_EQ(*e.vdop, 2.1);
  EXPECT_FALSE(e.gnsMode);
}

// All three sentences lack a time and still merge into one epoch. A zero in place of an empty
// field would read as midnight, the equator or standstill, so absence has to stay distinguishable;
// the letters V and N are real content and come through.
TEST(EpochAssembler, EmptyFieldsGiveNoValueNeverZero) {
  Feed f;
  f.addAll({"$GPGGA,,,,,,0,00,99.99,,,,,,", "$GPRMC,,V,,,,,,,,,,N", "$GPVTG,,,,,,,,,N"});
  f.finish();
  ASSERT_EQ(f.epochs.size(), 1u);
  const Epoch& e = f.epochs[0];
  EXPECT_FALSE(e.time);
  EXPECT_FALSE(e.date);
  EXPECT_FALSE(e.position);
  EXPECT_FALSE(e.altitude);
  EXPECT_FALSE(e.speed);
  EXPECT_FALSE(e.course);
  EXPECT_FALSE(e.sky.present());
  EXPECT_EQ(*e.status, 'V');
  EXPECT_EQ(*e.faaMode, 'N');
}

// Each line carries full coordinates, so the position must be there in every case and only its
// valid flag, and with it hasFix(), may differ.
TEST(EpochAssembler, APositionThatIsNoFixIsKeptButMarked) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    bool valid;
  };
  // A status of A does not outweigh a mode of N, nor a mode of A a status of V: either one is
  // enough to deny the fix. A GNS mode has one letter per system, so NN is no fix but NA is one,
  // through its second system. In the last case GGA's usual preference over RMC yields, because
  // its quality is 0 and the RMC is valid.
  const Case cases[] = {
      {"RMC status V", {"$GPRMC,120000,V,4807.038,N,01131.000,E,,,150324,,,"}, false},
      {"RMC mode N", {"$GPRMC,120000,A,4807.038,N,01131.000,E,,,150324,,,N"}, false},
      {"GLL status V", {"$GPGLL,4807.038,N,01131.000,E,120000,V,A"}, false},
      {"GGA quality 0", {"$GPGGA,120000,4807.038,N,01131.000,E,0,00,,,M,,M,,"}, false},
      {"GNS mode NN", {"$GNGNS,120000,4807.038,N,01131.000,E,NN,00,,,,,"}, false},
      {"GNS mode NA", {"$GNGNS,120000,4807.038,N,01131.000,E,NA,05,1.0,,,,"}, true},
      {"valid RMC beats a GGA of quality 0",
       {"$GPGGA,120000,4807.000,N,01131.000,E,0,00,,,M,,M,,",
        "$GPRMC,120000,A,4807.038,N,01131.000,E,,,150324,,,A"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Feed f;
    f.addAll(c.lines);
    f.finish();
    ASSERT_EQ(f.epochs.size(), 1u);
    const Epoch& e = f.epochs[0];
    ASSERT_TRUE(e.position);
    EXPECT_EQ(e.position->valid, c.valid);
    EXPECT_EQ(e.hasFix(), c.valid);
  }
}

// The sentences come in an order that contradicts the preference for position and time, RMC first
// and GGA third, so a rule of first or last come would give other sources here.
TEST(EpochAssembler, PreferenceDecidesAndTheDisagreementShows) {
  Feed f;
  f.addAll({"$GPRMC,120000,A,4807.100,N,01131.000,E,1.0,10.0,150324,,,A",
            "$GPVTG,11.0,T,,M,1.0,N,1.9,K,A",
            "$GPGGA,120000,4807.038,N,01131.000,E,1,05,1.0,500.0,M,,M,,",
            "$GPGLL,4807.038,N,01131.000,E,120000,A,A"});
  f.finish();
  ASSERT_EQ(f.epochs.size(), 1u);
  const Epoch& e = f.epochs[0];
  EXPECT_EQ(e.position.source, Source::kGga);
  // RMC's 4807.100 differs from GGA's 4807.038. GLL agrees with GGA, yet one differing sentence is
  // enough to mark the value.
  EXPECT_TRUE(e.position.disputed);
  EXPECT_EQ(e.course.source, Source::kRmc);
  EXPECT_EQ(*e.course, 10.0);
  EXPECT_TRUE(e.course.disputed);
  EXPECT_EQ(e.speed.source, Source::kRmc);
  // VTG's 1.0 knots equals RMC's. Its 1.9 km/h is the same speed rounded (1.0 knot is 1.852 km/h)
  // and must not count as a disagreement.
  EXPECT_FALSE(e.speed.disputed);
  EXPECT_EQ(e.time.source, Source::kGga);  // GGA before RMC, though RMC came first
}

// Three seconds of a receiver, its epoch order given; returns how many epochs each line gave.
std::vector<std::size_t> perLine(const std::vector<std::string>& cycle, int seconds,
                                 std::vector<Epoch>* out = nullptr) {
  Feed f;
  std::vector<std::size_t> given;
  for (int s = 0; s < seconds; ++s) {
    // The line is taken by copy because SS is replaced in place; the cycle has to keep its
    // placeholder for the next second.
    for (std::string line : cycle) {
      auto at = line.find("SS");
      // The fixed leading 0 gives two digits only for seconds 0 to 9, so a longer run would break
      // the time field. Lines without a time have no SS and pass unchanged.
      if (at != std::string::npos) line.replace(at, 2, "0" + std::to_string(s));
      given.push_back(f.add(line));
    }
  }
  // What finish() gives out reaches the epochs but not the per-line counts, so the counts show
  // only what the lines themselves released.
  f.finish();
  if (out) *out = f.epochs;
  return given;
}

TEST(EpochAssembler, LearnsWhereTheCycleEndsAndGivesTheEpochOutRightAfterIt) {
  struct Case {
    const char* text;
    std::vector<std::string> cycle;
  };
  // The three cycles end in ways that the address alone cannot settle or that come late: a GLL
  // after several GSV groups, the second sentence of a group whose first has the same address, and
  // the last of four GSA with one address, two of them identical. Taking the first sentence with
  // the right address as the end would give the epoch out too early.
  const Case cases[] = {
      {"starts with RMC (u-blox)",
       {"$GNRMC,1200SS.00,A,4807.038,N,01131.000,E,1.0,10.0,150324,,,A,V",
        "$GNVTG,10.0,T,,M,1.0,N,1.9,K,A",
        "$GNGGA,1200SS.00,4807.038,N,01131.000,E,1,05,1.0,1,M,,M,,",
        "$GNGSA,A,3,01,02,03,04,05,,,,,,,,1.5,1.0,1.1,1", "$GNGSA,A,3,,,,,,,,,,,,,1.5,1.0,1.1,2",
        "$GPGSV,2,1,05,01,10,100,30,02,20,200,31,03,30,300,32,04,40,040,33,1",
        "$GPGSV,2,2,05,05,50,050,34,1", "$GLGSV,1,1,00,1",
        "$GNGLL,4807.038,N,01131.000,E,1200SS.00,A,A"}},
      {"starts with GGA, ends with a GSV group",
       {"$GPGGA,1200SS,4807.038,N,01131.000,E,1,04,1.0,1,M,,M,,",
        "$GPGSA,A,3,01,02,03,04,,,,,,,,,1.5,1.0,1.1",
        "$GPRMC,1200SS,A,4807.038,N,01131.000,E,1.0,10.0,150324,,,A",
        "$GPGSV,2,1,05,01,10,100,30,02,20,200,31,03,30,300,32,04,40,040,33",
        "$GPGSV,2,2,05,05,50,050,34"}},
      {"starts with GGA, ends with four GSA of one address",
       {"$GNGGA,1200SS,4807.038,N,01131.000,E,1,04,1.0,1,M,,M,,",
        "$GNRMC,1200SS,A,4807.038,N,01131.000,E,1.0,10.0,150324,,,A",
        "$GNGSA,A,3,01,02,03,04,,,,,,,,,1.5,1.0,1.1", "$GNGSA,A,3,65,66,,,,,,,,,,,1.5,1.0,1.1",
        "$GNGSA,A,3,,,,,,,,,,,,,1.5,1.0,1.1", "$GNGSA,A,3,,,,,,,,,,,,,1.5,1.0,1.1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<Epoch> epochs;
    auto given = perLine(c.cycle, 4, &epochs);
    const std::size_t n = c.cycle.size();
    // Seconds 0 and 1 end when the next second's first line comes; by then the cycle is learnt,
    // and seconds 2 and 3 come out with their own last line.
    std::vector<std::size_t> want(given.size(), 0);
    // With the nine lines of the first case these are indices 9 and 18, the first lines of seconds
    // 1 and 2, then 26 and 35, the last lines of seconds 2 and 3.
    want[n] = 1;
    want[2 * n] = 1;
    want[3 * n - 1] = 1;
    want[4 * n - 1] = 1;
    EXPECT_EQ(given, want);
    // The counts above already add up to four, so this also shows that finish() does not give the
    // last epoch out a second time.
    ASSERT_EQ(epochs.size(), 4u);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(secondOf(epochs[s]), s);
    // The GSA-only cycle has no GSV sentence and so no sky at all; the other two must have theirs
    // whole, which fails if the epoch leaves before its last group is closed.
    EXPECT_TRUE(epochs[3].sky.complete() || !epochs[3].sky.present());
  }
}

TEST(EpochAssembler, ASentenceAfterTheLearntEndGoesIntoItsEpochGivenOutAgain) {
  Feed f;
  // An ordinary second is GGA and RMC. The two extra sentences come after RMC, and the GSV has no
  // time, so only its place in the stream ties it to the second.
  auto second = [&f](int s, bool withZda) {
    std::string t = "12000" + std::to_string(s);
    f.add("$GPGGA," + t + ",4807.038,N,01131.000,E,1,04,1.0,1,M,,M,,");
    f.add("$GPRMC," + t + ",A,4807.038,N,01131.000,E,1.0,10.0,150324,,,A");
    if (withZda) {
      f.add("$GPGSV,1,1,01,07,10,100,30");
      f.add("$GPZDA," + t + ",15,03,2024,00,00");
    }
  };
  // Second 3 is given out at RMC, the learnt end; its GSV and ZDA still come, and it comes out
  // again whole. RMC is then never taken for the end again, so second 6 comes out once.
  for (int s = 0; s < 7; ++s) second(s, s == 3 || s == 6);
  f.finish();
  // Late sentences that find their epoch again are not counted as strays.
  EXPECT_EQ(f.assembler.strays(), 0);
  const int want[] = {0, 1, 2, 3, 3, 4, 5, 6};
  // Seven seconds give eight epochs, because second 3 appears at index 3 and again at index 4. The
  // sizes must match before the loop indexes both arrays.
  ASSERT_EQ(f.epochs.size(), std::size(want));
  for (std::size_t i = 0; i < f.epochs.size(); ++i) {
    SCOPED_TRACE(i);
    const Epoch& e = f.epochs[i];
    EXPECT_EQ(secondOf(e), want[i]);
    EXPECT_EQ(e.revision, i == 4 ? 1 : 0);
    EXPECT_EQ(e.sky.present(), i == 4 || i == 7);
    // The second issue holds the GGA and RMC of the first as well as the late GSV and ZDA, 2 + 2 =
    // 4, so a consumer can replace the earlier epoch by it.
    EXPECT_EQ(e.sentences, i == 4 || i == 7 ? 4 : 2);
  }
  // RMC gave the same date, 15 March 2024, but ZDA is preferred for it and takes over as the
  // source.
  EXPECT_EQ(f.epochs[4].date.source, Source::kZda);
  EXPECT_EQ(f.epochs[7].date.source, Source::kZda);
}

// No time ever changes here, so the only sign of a new epoch is the RMC coming round again.
TEST(EpochAssembler, WithoutTimesARepeatedSentenceStartsTheNextEpoch) {
  Feed f;
  for (int i = 0; i < 3; ++i) {
    f.addAll({"$GPRMC,,V,,,,,,,,,,N", "$GPGGA,,,,,,0,00,99.99,,,,,,",
              "$GPGSA,A,1,,,,,,,,,,,,,99.99,99.99,99.99", "$GPGSV,1,1,00"});
  }
  f.finish();
  EXPECT_EQ(f.epochs.size(), 3u);
  // A group of one sentence that announces zero satellites is whole, so an empty sky counts as
  // complete and not as a gap.
  for (const Epoch& e : f.epochs) EXPECT_TRUE(e.sky.complete());
}

TEST(EpochAssembler, DatesCarryOnAndMoveOnAtMidnight) {
  Feed f;
  f.add("$GPRMC,235959,A,4807.038,N,01131.000,E,1.0,10.0,311299,,,A");
  f.add("$GPGGA,235959,4807.038,N,01131.000,E,1,04,1.0,1,M,,M,,");
  // The clock falls from 23:59:59 to 00:00:00 without a dated sentence, so the carried date moves
  // on one day, across month, year and century. The next second must not move it again.
  f.add("$GPGGA,000000,4807.038,N,01131.000,E,1,04,1.0,1,M,,M,,");
  f.add("$GPGGA,000001,4807.038,N,01131.000,E,1,04,1.0,1,M,,M,,");
  // A sentence with its own date replaces the carried one, however far apart they are, and the
  // following second carries the new date.
  f.add("$GPZDA,000002,01,03,2024,00,00");
  f.add("$GPGGA,000003,4807.038,N,01131.000,E,1,04,1.0,1,M,,M,,");
  f.finish();
  // Six sentences give five epochs, as the RMC and GGA of 23:59:59 share one.
  ASSERT_EQ(f.epochs.size(), 5u);
  struct Want {
    int year, month, day;
    Source source;
  };
  const Want want[] = {{1999, 12, 31, Source::kRmc},
                       {2000, 1, 1, Source::kCarried},
                       {2000, 1, 1, Source::kCarried},
                       {2024, 3, 1, Source::kZda},
                       {2024, 3, 1, Source::kCarried}};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Epoch& e = f.epochs[i];
    ASSERT_TRUE(e.date);
    EXPECT_EQ(e.date->year, want[i].year);
    EXPECT_EQ(e.date->month, want[i].month);
    EXPECT_EQ(e.date->day, want[i].day);
    EXPECT_EQ(e.date.source, want[i].source);
  }
}

TEST(EpochAssembler, TwoDigitYearsAndDatesThatAreNone) {
  struct Case {
    const char* date;
    int year;  // 0: no date
  };
  // Years 80 to 99 fall in the 1900s and 00 to 79 in the 2000s, so 79 becomes 2079. 29 February
  // stands in 2000, a leap year, but not in 2001; day 00 and month 13 are no dates either. The
  // epoch still comes out in these cases, only without a date.
  const Case cases[] = {{"010180", 1980}, {"311299", 1999}, {"010100", 2000}, {"311279", 2079},
                        {"290200", 2000}, {"290201", 0},    {"001224", 0},    {"011324", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    Feed f;
    f.add(std::string("$GPRMC,120000,A,4807.038,N,01131.000,E,,,") + c.date + ",,,A");
    f.finish();
    ASSERT_EQ(f.epochs.size(), 1u);
    EXPECT_EQ(f.epochs[0].date ? f.epochs[0].date->year : 0, c.year);
  }
}

TEST(EpochAssembler, AGroupWithASentenceMissingOrOutOfOrderIsLeftOut) {
  struct Case {
    const char* text;
    std::vector<std::string> gsv;
    std::size_t satellites;  // that stay in the sky
    bool gpsIncomplete;
  };
  const std::string gps1 = "$GPGSV,2,1,05,01,10,100,30,02,20,200,31,03,30,300,32,04,40,040,33";
  const std::string gps2 = "$GPGSV,2,2,05,05,50,050,34";
  const std::string glo = "$GLGSV,1,1,02,65,10,100,30,66,20,200,31";
  // The GPS group holds 4 + 1 satellites and the GLONASS group 2, so a whole sky has 7. Once the
  // GPS group is broken, the sentences of it that did arrive are dropped too, leaving 2; a partial
  // list would look like satellites that had set. Out of order, both sentences are there and the
  // group still does not count.
  const Case cases[] = {
      {"whole", {gps1, gps2, glo}, 7, false},
      {"second missing", {gps1, glo}, 2, true},
      {"first missing", {gps2, glo}, 2, true},
      {"out of order", {gps2, gps1, glo}, 2, true},
      {"group cut by the epoch's end", {glo, gps1}, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Feed f;
    f.add("$GPGGA,120000,4807.038,N,01131.000,E,1,04,1.0,1,M,,M,,");
    f.addAll(c.gsv);
    f.finish();
    ASSERT_EQ(f.epochs.size(), 1u);
    const auto& sky = f.epochs[0].sky;
    EXPECT_TRUE(sky.present());
    EXPECT_EQ(sky.satellites().size(), c.satellites);
    EXPECT_EQ(sky.incomplete(GnssSystem::kGps), c.gpsIncomplete);
    EXPECT_EQ(sky.incomplete(GnssSystem::kGps, std::nullopt), c.gpsIncomplete);
    // A GP group numbers several systems in one range: its gap may hide any of them.
    EXPECT_EQ(sky.incomplete(GnssSystem::kGlonass), c.gpsIncomplete);
    // These sentences carry no signal number, so their gap is recorded for the group without one
    // and says nothing about signal 1.
    EXPECT_FALSE(sky.incomplete(GnssSystem::kGps, 1));
    EXPECT_EQ(sky.complete(), !c.gpsIncomplete);
  }
}

TEST(EpochAssembler, SignalsOfOneSatelliteCountOnceInView) {
  Feed f;
  f.addAll({"$GNGGA,120000,4807.038,N,01131.000,E,1,04,1.0,1,M,,M,,",
            "$GNGSA,A,3,02,08,,,,,,,,,,,1.5,1.0,1.1,1", "$GNGSA,A,3,05,,,,,,,,,,,,1.5,1.0,1.1,3",
            "$GPGSV,1,1,02,02,07,310,,08,38,280,47,1", "$GPGSV,1,1,02,02,07,310,,08,38,280,37,8",
            "$GAGSV,1,1,01,05,42,071,39,7"});
  f.finish();
  ASSERT_EQ(f.epochs.size(), 1u);
  const Epoch& e = f.epochs[0];
  EXPECT_TRUE(e.sky.complete());
  EXPECT_EQ(e.sky.satellites().size(), 5u);
  // GPS 02 and 08 each appear on signals 1 and 8 and Galileo 05 on signal 7: 2 + 2 + 1 = 5
  // entries, but 3 satellites.
  EXPECT_EQ(e.sky.inView(), 3);
  // The last GSA field names the system, 1 for GPS and 3 for Galileo, which lets the 05 sent by
  // talker GN match the 05 of the GAGSV group.
  for (const auto& s : e.sky.satellites()) EXPECT_EQ(s.used, true) << s.id;
  EXPECT_EQ(e.used.countOf(GnssSystem::kGps), 2);
  EXPECT_EQ(e.used.countOf(GnssSystem::kGalileo), 1);
  EXPECT_EQ(e.sky.satellites()[4].signal, 7);
}

// A GSV group is a talker's: GLGSV's second sentence does not go on with GPGSV's first.
TEST(EpochAssembler, AGroupIsItsTalkersOwn) {
  Feed f;
  f.addAll({"$GPGGA,120000,4807.038,N,01131.000,E,1,04,1.0,1,M,,M,,",
            "$GPGSV,2,1,05,01,10,100,30,02,20,200,31,03,30,300,32,04,40,040,33",
            "$GLGSV,2,2,05,65,10,100,30"});
  f.finish();
  ASSERT_EQ(f.epochs.size(), 1u);
  const auto& sky = f.epochs[0].sky;
  // By numbers alone the two sentences would fit, 1 of 2 and 2 of 2 with 4 + 1 = 5 satellites.
  // Kept apart by talker, GPGSV lacks its second sentence and GLGSV its first, so neither
  // contributes a satellite.
  EXPECT_TRUE(sky.satellites().empty());
  EXPECT_TRUE(sky.incomplete(GnssSystem::kGps));
  EXPECT_TRUE(sky.incomplete(GnssSystem::kGlonass));
}

// An added type is merged by the record it gives: one that stands in for GGA and gives a Gga is
// GGA, one that leaves its fields to its caller is ignored. Its sentences are told from those of
// another talker, as the built-in type's are.
TEST(EpochAssembler, AnAddedTypeIsMergedByItsRecord) {
  using navtap::nmea::AddedType;
  using navtap::nmea::Decoded;
  // The shortened layout has only a time and an HDOP, in fields 1 and 2, so values read with the
  // standard GGA layout would not pass the checks below.
  const auto asGga = [](navtap::nmea::FieldReader& fields, const navtap::nmea::Sentence&) {
    navtap::nmea::Gga gga;
    gga.time = fields.time(1, "time");
    gga.hdop = fields.number(2, "hdop");
    return Decoded{gga};
  };
  const auto fieldsOnly = [](navtap::nmea::FieldReader&, const navtap::nmea::Sentence&) {
    return Decoded{};
  };
  Feed asRecord{navtap::nmea::Parser({AddedType{"GGA", asGga}}), {}, {}};
  asRecord.addAll({"$GPGGA,120000,1.5", "$GLGGA,120000,2.5", "$GPGGA,120001,1.5"});
  asRecord.finish();
  // The GP and GL sentences share 12:00:00 and differ in talker, so the second is not a repeat
  // that opens an epoch; only 12:00:01 does. Between equal sources the first HDOP, 1.5, stays and
  // the 2.5 marks it disputed.
  ASSERT_EQ(asRecord.epochs.size(), 2u);
  const Epoch& e = asRecord.epochs[0];
  ASSERT_TRUE(e.hdop);
  EXPECT_EQ(*e.hdop, 1.5);
  EXPECT_EQ(e.hdop.source, Source::kGga);
  EXPECT_TRUE(e.hdop.disputed);
  EXPECT_EQ(e.time.source, Source::kGga);

  Feed asFields{navtap::nmea::Parser({AddedType{"GGA", fieldsOnly}}), {}, {}};
  asFields.addAll({"$GPGGA,120000,1.5", "$GPGGA,120001,1.5"});
  asFields.finish();
  // Without a record there is nothing to merge, so the sentences open no epoch even though their
  // text contains a time.
  EXPECT_TRUE(asFields.epochs.empty());
}

TEST(EpochAssembler, EverySourceIsNamedByItsType) {
  struct Case {
    Source source;
    std::string_view name;
  };
  const Case cases[] = {
      {Source::kNone, ""},   {Source::kGga, "GGA"}, {Source::kGns, "GNS"},
      {Source::kRmc, "RMC"}, {Source::kGll, "GLL"}, {Source::kVtg, "VTG"},
      {Source::kGsa, "GSA"}, {Source::kZda, "ZDA"}, {Source::kCarried, "carried"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(navtap::nmea::sourceName(c.source), c.name);
  }
}

TEST(SatelliteNumbering, TalkerOrSystemThenTheRanges) {
  struct Case {
    const char* talker;
    long long number;
    GnssSystem system;
    int id;  // 0: none
  };
  // The ranges are offsets: 33 + 87 = 120 and 64 + 87 = 151 for SBAS, 65 - 64 = 1 for GLONASS, 193
  // - 192 = 1 for QZSS, 301 - 300 = 1 for Galileo, 437 - 400 = 37 for BeiDou. A talker of one
  // system may also use plain numbers, so GL 1 is GLONASS 1 while GP 12 is GPS 12. GP 100 and 0
  // lie in no range and give no satellite.
  const Case cases[] = {
      {"GP", 12, GnssSystem::kGps, 12},     {"GP", 33, GnssSystem::kSbas, 120},
      {"GN", 64, GnssSystem::kSbas, 151},   {"GN", 65, GnssSystem::kGlonass, 1},
      {"GP", 96, GnssSystem::kGlonass, 32}, {"GP", 138, GnssSystem::kSbas, 138},
      {"GP", 193, GnssSystem::kQzss, 1},    {"GN", 301, GnssSystem::kGalileo, 1},
      {"GN", 437, GnssSystem::kBeidou, 37}, {"GL", 1, GnssSystem::kGlonass, 1},
      {"GL", 88, GnssSystem::kGlonass, 24}, {"GA", 36, GnssSystem::kGalileo, 36},
      {"GA", 101, GnssSystem::kGalileo, 1}, {"GA", 136, GnssSystem::kGalileo, 36},
      {"GA", 302, GnssSystem::kGalileo, 2}, {"BD", 13, GnssSystem::kBeidou, 13},
      {"GB", 201, GnssSystem::kBeidou, 1},  {"QZ", 2, GnssSystem::kQzss, 2},
      {"GQ", 194, GnssSystem::kQzss, 2},    {"GI", 5, GnssSystem::kNavic, 5},
      {"GP", 100, GnssSystem::kGps, 0},     {"GP", 0, GnssSystem::kGps, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.talker) + " " + std::to_string(c.number));
    auto sat = navtap::nmea::identify(navtap::nmea::systemOfTalker(c.talker), c.number);
    if (c.id == 0) {
      EXPECT_FALSE(sat.has_value());
      // Rows without a satellite stop here, since there is no value to read and their system
      // column is only a filler.
      continue;
    }
    ASSERT_TRUE(sat.has_value());
    EXPECT_EQ(sat->system, c.system);
    EXPECT_EQ(sat->id, c.id);
  }
}

}  // namespace
