// Where one epoch ends and the next begins, on receivers scripted by hand: sentences repeated or
// lost, back-to-back sentences of one type, times that go back, and epochs given out early that
// still get a sentence. The expected epochs are read from the sentences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/epoch_feed.h"

namespace {

using navtap::nmea::Epoch;
using navtap::nmea::EpochOptions;
using navtap::nmea::GnssSystem;
using Feed = test::EpochFeed;

std::string gga(const std::string& time, char quality = '1') {
  return "$GPGGA," + time + ",4807.038,N,01131.000,E," + quality + ",04,1.0,545.4,M,46.9,M,,";
}
std::string rmc(const std::string& time) {
  return "$GPRMC," + time + ",A,4807.038,N,01131.000,E,1.0,10.0,150324,,,A";
}

int secondOf(const Epoch& e) { return e.time ? e.time->second : -1; }

std::vector<int> secondsOf(const std::vector<Epoch>& epochs) {
  std::vector<int> out;
  for (const Epoch& e : epochs) out.push_back(secondOf(e));
  return out;
}

// A repeated GSV sentence breaks its group (which is then left out, and the sky says so), never
// the epoch: GGA's and RMC's values of the second stay together.
TEST(EpochBoundaries, ARepeatedGsvSentenceBreaksItsGroupNotTheEpoch) {
  struct Case {
    const char* text;
    std::vector<std::string> gsv;
    std::size_t kept;  // satellites in the sky
  };
  const std::string one = "$GPGSV,1,1,02,01,10,100,30,02,20,200,31";
  const std::string first = "$GPGSV,2,1,05,01,10,100,30,02,20,200,31,03,30,300,32,04,40,040,33";
  const std::string last = "$GPGSV,2,2,05,05,50,050,34";
  const std::string glonass = "$GLGSV,1,1,01,65,10,100,30";
  const Case cases[] = {
      {"1/1 twice", {one, one, glonass}, 1},
      {"the last sentence twice", {first, last, last, glonass}, 1},
      {"a middle sentence twice", {first, first, last, glonass}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Feed f;
    f.add(gga("120000"));
    f.addAll(c.gsv);
    f.add(rmc("120000"));
    f.finish();
    ASSERT_EQ(f.epochs.size(), 1u);
    const Epoch& e = f.epochs[0];
    EXPECT_EQ(e.time.source, navtap::nmea::Source::kGga);
    EXPECT_TRUE(e.speed);
    EXPECT_TRUE(e.altitude);
    EXPECT_EQ(e.sky.satellites().size(), c.kept);
    EXPECT_TRUE(e.sky.incomplete(GnssSystem::kGps));
    EXPECT_FALSE(e.sky.incomplete(GnssSystem::kGlonass, std::nullopt) && e.sky.gaps().size() > 1);
  }
}

// Only GSA of one address and GSV groups run on; a second GGA, RMC, GLL or VTG without the
// epoch's time is the next epoch's, and one with the epoch's time is the same epoch's.
TEST(EpochBoundaries, BackToBackSentencesOfOneTypeAreEpochsOfTheirOwn) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    std::vector<int> seconds;  // of the epochs, -1 for none
  };
  const std::string noFixGga = "$GPGGA,,,,,,0,00,99.99,,,,,,";
  const std::string noFixRmc = "$GPRMC,,V,,,,,,,,,,N";
  const Case cases[] = {
      {"a GGA with a fix and three without a time",
       {gga("120000"), noFixGga, noFixGga, noFixGga},
       {0, -1, -1, -1}},
      {"an untimed cycle after a timed one",
       {gga("120000"), rmc("120000"), noFixGga, noFixRmc},
       {0, -1}},
      {"an untimed cycle that starts with the timed one's last type",
       {gga("120000"), rmc("120000"), noFixRmc, noFixGga},
       {0, -1}},
      {"a ZDA twice with one time",
       {gga("120000"), "$GPZDA,120000,15,03,2024,00,00", "$GPZDA,120000,15,03,2024,00,00",
        gga("120001")},
       {0, 1}},
      {"a GGA again with the epoch's time", {gga("120000"), gga("120000"), rmc("120000")}, {0}},
      {"the same VTG twice in a row",
       {gga("120000"), "$GPVTG,10.0,T,,M,1.0,N,1.9,K,A", "$GPVTG,10.0,T,,M,1.0,N,1.9,K,A",
        rmc("120000")},
       {0}},
      {"two VTG that differ",
       {gga("120000"), "$GPVTG,10.0,T,,M,1.0,N,1.9,K,A", "$GPVTG,11.0,T,,M,1.0,N,1.9,K,A",
        gga("120001")},
       {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Feed f;
    f.addAll(c.lines);
    f.finish();
    EXPECT_EQ(secondsOf(f.epochs), c.seconds);
    EXPECT_EQ(f.assembler.strays(), 0);
  }
  // The timed epoch keeps its own status and FAA mode: the untimed RMC is the next epoch's.
  Feed f;
  f.addAll({gga("120000"), rmc("120000"), noFixRmc, noFixGga});
  f.finish();
  ASSERT_EQ(f.epochs.size(), 2u);
  EXPECT_TRUE(f.epochs[0].hasFix());
  EXPECT_EQ(*f.epochs[0].status, 'A');
  EXPECT_FALSE(f.epochs[0].status.disputed);
  EXPECT_EQ(*f.epochs[1].status, 'V');
}

// Time-less sentences belong to the timed ones before them (every receiver of the real captures
// starts its cycle with a timed sentence): input that starts with GSA and GSV starts with the cut
// tail of a cycle. They stay in the first epoch until its own GSA and GSV come, which take their
// place: no satellite is in its sky twice, and the values are the epoch's own.
TEST(EpochBoundaries, NoSatelliteTwiceInTheFirstEpoch) {
  auto block = [](int snr) {
    std::string s = std::to_string(snr);
    return std::vector<std::string>{
        "$GPGSA,A,3,01,02,03,,,,,,,,,,1.5,1.0,1.1",
        "$GPGSV,3,1,09,01,10,100," + s + ",02,20,200," + s + ",03,30,300," + s,
        "$GPGSV,3,2,09,04,40,040," + s + ",05,50,050," + s + ",06,60,060," + s,
        "$GPGSV,3,3,09,07,70,070," + s + ",08,80,080," + s + ",09,85,090," + s};
  };
  Feed f;
  f.addAll(block(20));
  for (int s = 0; s < 2; ++s) {
    f.add(rmc("12000" + std::to_string(s)));
    f.add(gga("12000" + std::to_string(s)));
    f.addAll(block(30 + s));
  }
  f.finish();
  ASSERT_EQ(f.epochs.size(), 2u);
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    const Epoch& e = f.epochs[static_cast<std::size_t>(s)];
    EXPECT_EQ(e.sentences, s == 0 ? 10 : 6);
    ASSERT_EQ(e.sky.satellites().size(), 9u);
    EXPECT_TRUE(e.sky.complete());
    for (const auto& sat : e.sky.satellites()) EXPECT_EQ(sat.snr, 30 + s) << sat.id;
    EXPECT_EQ(e.used.count, 3u);
    EXPECT_FALSE(e.fixType.disputed);
  }
}

// A learnt cycle of GGA, GSA, GSV and RMC, with lines lost or late.
struct Cycle {
  Feed f;
  explicit Cycle(EpochOptions options = {})
      : f{navtap::nmea::Parser(), navtap::nmea::EpochAssembler(options), {}} {}
  void second(int s, bool withGga = true, bool lateGsa = false) {
    std::string t = "12000" + std::to_string(s);
    if (withGga) f.add(gga(t));
    f.add("$GPGSA,A,3,01,02,,,,,,,,,,,1.5,1.0,1.1");
    f.add("$GPGSV,1,1,02,01,10,100,30,02,20,200,31");
    f.add(rmc(t));
    if (lateGsa) f.add("$GLGSA,A,3,65,,,,,,,,,,,,1.5,1.0,1.1");
  }
};

// A cycle whose first sentence is lost: the GSA after the epoch given out early is one the epoch
// has already, so it starts the next epoch; none of its sentences is lost.
TEST(EpochBoundaries, ACycleWithoutItsFirstSentenceIsAnEpochOfItsOwn) {
  Cycle c;
  for (int s = 0; s < 5; ++s) c.second(s, s != 3);
  c.f.finish();
  EXPECT_EQ(secondsOf(c.f.epochs), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(c.f.assembler.strays(), 0);
  const Epoch& lost = c.f.epochs[3];
  EXPECT_EQ(lost.revision, 0);
  EXPECT_EQ(lost.sentences, 3);
  EXPECT_TRUE(lost.sky.complete());
  EXPECT_EQ(lost.used.count, 2u);
  EXPECT_EQ(lost.time.source, navtap::nmea::Source::kRmc);
}

// A program that asks for final epochs only gets each epoch once, whole, when the next begins.
TEST(EpochBoundaries, FinalEpochsOnlyAreNeverRevised) {
  for (bool early : {true, false}) {
    SCOPED_TRACE(early);
    Cycle c(EpochOptions{early});
    for (int s = 0; s < 5; ++s) c.second(s, true, s == 3);
    c.f.finish();
    std::vector<int> want =
        early ? std::vector<int>{0, 1, 2, 3, 3, 4} : std::vector<int>{0, 1, 2, 3, 4};
    EXPECT_EQ(secondsOf(c.f.epochs), want);
    const Epoch& last3 = c.f.epochs[early ? 4 : 3];
    EXPECT_EQ(last3.revision, early ? 1 : 0);
    EXPECT_EQ(last3.used.count, 3u);
    EXPECT_EQ(last3.used.countOf(GnssSystem::kGlonass), 1);
    for (const Epoch& e : c.f.epochs) EXPECT_TRUE(early || e.revision == 0);
  }
}

// A sentence with the time of an epoch that has ended belongs to none: a stray. A clock that goes
// further back starts a new epoch.
TEST(EpochBoundaries, OnlyATimeOfAnEndedEpochIsAStray) {
  Feed f;
  f.addAll(
      {gga("120000"), gga("120001"), rmc("120000"), rmc("120001"), gga("115500"), rmc("115500")});
  f.finish();
  EXPECT_EQ(secondsOf(f.epochs), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(f.epochs[2].time->minute, 55);
  EXPECT_EQ(f.epochs[2].sentences, 2);
  EXPECT_EQ(f.assembler.strays(), 1);
}

// Times that agree to the coarser of their precisions, the finer one cut, are one epoch's.
TEST(EpochBoundaries, TimesAgreeToTheCoarserPrecision) {
  struct Case {
    const char* gll;
    const char* gga;
    std::size_t epochs;
  };
  const Case cases[] = {{"200620.303", "200620.30", 1}, {"200620.295", "200620.30", 2},
                        {"200620.5", "200620.59", 1},   {"200620", "200620.999", 1},
                        {"200620.30", "200620.31", 2},  {"200620", "200621.00", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gll) + " " + c.gga);
    Feed f;
    f.add(std::string("$GPGLL,4807.038,N,01131.000,E,") + c.gll + ",A,A");
    f.add(gga(c.gga));
    f.finish();
    ASSERT_EQ(f.epochs.size(), c.epochs);
    if (c.epochs == 1) {
      EXPECT_EQ(f.epochs[0].time.source, navtap::nmea::Source::kGga);
      EXPECT_FALSE(f.epochs[0].time.disputed);
    }
  }
}

}  // namespace
