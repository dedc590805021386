// The pacing and the play loop of navtap-sim with a clock and a line of their own: when each
// byte goes, which line each fault hits, and what a reader going away does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tools/sim/pacer.h"
#include "tools/sim/player.h"

namespace {

// Runs the simulator's pacer and player with a clock that moves only when told to, a line kept in
// memory and a queue of batches, so that waits of seconds pass at once. Batches go through player
// and pacer to the device, which stamps what it receives with the same clock; that clock is the
// state they share and must outlive the device. The pacer tests call the pacer directly, while the
// player tests go through one helper that builds the whole chain anew for each case.
class FakeClock final : public navtap::sim::Clock {
 public:
  double now() override { return t; }
  void sleepUntil(double until) override { t = std::max(t, until); }
  double t = 1000;
};

struct Write {
  double at;  // on the clock
  std::string bytes;
};

// A line that records each write; its reader goes away once, after hangUpAfter bytes (the
// write in which that happens gets only the bytes before).
class FakeDevice final : public navtap::sim::Device {
 public:
  explicit FakeDevice(FakeClock& clock) : clock_(clock) {}

  // With hangUpAfter at 2, a first write of three bytes records two and reports the hang-up. A
  // write of exactly two still counts as written; the hang-up then comes with the next byte. Until
  // waitForReader() brings a reader, further writes record nothing.
  navtap::Result<Outcome> write(std::string_view bytes) override {
    if (!present_) return Outcome::kHungUp;
    std::size_t room = hangUpAfter - std::min(hangUpAfter, total_);
    if (bytes.size() > room) {
      hangUpAfter = SIZE_MAX;
      present_ = false;
      if (room > 0) writes.push_back({clock_.t, std::string(bytes.substr(0, room))});
      total_ += room;
      return Outcome::kHungUp;
    }
    writes.push_back({clock_.t, std::string(bytes)});
    total_ += bytes.size();
    return Outcome::kWritten;
  }
  // Gives false, with the clock moved on, if the limit is under five seconds or nobody is coming.
  // With no limit and no reader it returns an error, so a caller that would wait for ever fails
  // instead of hanging.
  navtap::Result<bool> waitForReader(std::optional<double> seconds) override {
    // The next reader comes five seconds later.
    ++waits;
    if (!readerReturns || (seconds && *seconds < 5)) {
      if (!seconds) return navtap::Error{"waited for ever"};
      clock_.t += *seconds;
      return false;
    }
    clock_.t += 5;
    present_ = true;
    return true;
  }
  void forgetReader() override { ++forgets; }

  std::string all() const {
    std::string s;
    for (const Write& w : writes) s += w.bytes;
    return s;
  }

  std::vector<Write> writes;
  std::size_t hangUpAfter = SIZE_MAX;
  bool readerReturns = true;
  int waits = 0, forgets = 0;

 private:
  FakeClock& clock_;
  std::size_t total_ = 0;
  bool present_ = true;
};

class FakeSource final : public navtap::sim::Source {
 public:
  FakeSource(std::deque<navtap::sim::Batch> batches, bool isLive, std::optional<double> endsAt)
      : batches_(std::move(batches)), live_(isLive), end_(endsAt) {}
  std::optional<navtap::sim::Batch> next() override {
    if (batches_.empty()) return std::nullopt;
    navtap::sim::Batch b = batches_.front();
    batches_.pop_front();
    return b;
  }
  bool live() const override { return live_; }
  std::optional<double> end() const override { return end_; }

 private:
  std::deque<navtap::sim::Batch> batches_;
  bool live_;
  std::optional<double> end_;
};

TEST(SimPacer, NoByteBeforeTheLineCanCarryIt) {
  FakeClock clock;
  FakeDevice device(clock);
  const std::int64_t baud = 9600;
  navtap::sim::Pacer pacer(clock, device, baud);
  pacer.start();
  // The device records clock times, which begin at 1000, while due times, holds and lineFree()
  // count from start(); subtracting the origin makes them comparable.
  const double origin = clock.t;
  std::string bytes(2000, 'x');
  ASSERT_TRUE(pacer.send(bytes.substr(0, 1000), 0).has_value());
  ASSERT_TRUE(pacer.send(bytes.substr(1000), 0.5).has_value());  // due before the line is free
  EXPECT_EQ(device.all(), bytes);
  std::size_t sent = 0;
  for (const Write& w : device.writes) {
    sent += w.bytes.size();
    // Byte n is complete 10 n / baud seconds after the start; a write holds no byte early.
    EXPECT_LE(static_cast<double>(sent) * 10 / baud, w.at - origin + 1e-9);
    EXPECT_LE(w.bytes.size(), 3u) << "more than a slice's bytes in one write";
  }
  // 2000 bytes of ten bits take 2.083 s at 9600 baud. The loop shows that nothing is early; this
  // shows that no idle time crept in either.
  EXPECT_NEAR(device.writes.back().at - origin, 2000.0 * 10 / baud, 1e-9);
  EXPECT_NEAR(pacer.lineFree(), 2000.0 * 10 / baud, 1e-9);

  // Due later than the line is free: the line idles until then; a hold delays it further.
  pacer.holdUntil(4);
  // The line is free from 2.083 s and the byte is due at 3 s, but the hold until 4 s is the latest
  // and decides. The write comes one byte time after it, when the byte is complete.
  ASSERT_TRUE(pacer.send("y", 3).has_value());
  EXPECT_NEAR(device.writes.back().at - origin, 4 + 10.0 / baud, 1e-9);
}

TEST(SimPacer, BytesOfTheirOwnTimes) {
  FakeClock clock;
  FakeDevice device(clock);
  navtap::sim::Pacer pacer(clock, device, 4800);
  pacer.start();
  const double origin = clock.t;
  // The offsets count from the due time of 2 s, giving 2.010 s and 2.5 s. The duration of 1.0
  // keeps the line taken until 3 s, half a second past the last byte.
  ASSERT_TRUE(pacer.sendTimed("ab", {0.010, 0.5}, 1.0, 2).has_value());
  ASSERT_EQ(device.writes.size(), 2u);
  EXPECT_NEAR(device.writes[0].at - origin, 2.010, 1e-9);
  EXPECT_NEAR(device.writes[1].at - origin, 2.5, 1e-9);
  EXPECT_NEAR(pacer.lineFree(), 3.0, 1e-9);  // busy for the whole duration
}

TEST(SimPacer, AfterAHangUpTheClockRunsOnOrWaits) {
  for (bool live : {true, false}) {
    SCOPED_TRACE(live ? "receiver" : "replay");
    FakeClock clock;
    FakeDevice device(clock);
    device.hangUpAfter = 2;
    navtap::sim::Pacer pacer(clock, device, 1000);  // 100 bytes a second
    pacer.start();
    auto sent = pacer.send("abcdef", 0);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(*sent, navtap::sim::Sink::Outcome::kHungUp);
    EXPECT_EQ(device.all(), "ab");
    double hungUpAt = pacer.now();
    clock.t += 7;  // nobody there for 7 s
    pacer.resume(live);
    // A receiver's time includes the absence; a replay's stands still, so its capture goes on from
    // where it stopped.
    EXPECT_NEAR(pacer.now(), live ? hungUpAt + 7 : hungUpAt, 1e-9);
    EXPECT_DOUBLE_EQ(pacer.lineFree(), pacer.now());
  }
}

navtap::sim::Batch epoch(std::int64_t n, std::vector<std::string> lines, double speed = 1) {
  navtap::sim::Batch b;
  b.lines = std::move(lines);
  b.epoch = n;
  if (n > 0) {
    b.due = static_cast<double>(n - 1) / speed;
    b.latest = static_cast<double>(n) / speed;
  }
  return b;
}

// Uses EXPECT_TRUE and a default fault because ASSERT_TRUE returns without a value, which this
// return type does not allow.
navtap::sim::Fault fault(const std::string& text) {
  auto f = navtap::sim::parseFault(text);
  EXPECT_TRUE(f.has_value()) << text;
  return f ? *f : navtap::sim::Fault{};
}

struct Played {
  std::string bytes;
  navtap::sim::PlayResult result;
  std::vector<std::string> reports;
  int forgets = 0;
};

struct Reader {
  std::size_t leavesAfter = SIZE_MAX;  // bytes
  bool returns = true;
};

// The reader's behaviour must be set before run(), and p must exist before the player, whose
// report callback writes into it. An error from run() fails the calling test and leaves the result
// at its defaults.
Played play(std::deque<navtap::sim::Batch> batches, std::vector<std::string> faultTexts,
            bool live = true, Reader reader = {}, std::optional<double> end = std::nullopt) {
  FakeClock clock;
  FakeDevice device(clock);
  device.hangUpAfter = reader.leavesAfter;
  device.readerReturns = reader.returns;
  FakeSource source(std::move(batches), live, end);
  navtap::sim::Pacer pacer(clock, device, 115200);
  pacer.start();
  std::vector<navtap::sim::Fault> faults;
  for (const std::string& s : faultTexts) faults.push_back(fault(s));
  Played p;
  navtap::sim::Player player(source, device, pacer, faults, 115200,
                             [&p](const std::string& m) { p.reports.push_back(m); });
  auto result = player.run();
  EXPECT_TRUE(result.has_value());
  if (result) p.result = *result;
  p.bytes = device.all();
  p.forgets = device.forgets;
  return p;
}

const std::string kTxt = "$GPTXT,01,01,02,HELLO*39\r\n";
const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
const std::string kGgaBad = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48\r\n";
const std::string kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
const std::string kRmcBad =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B\r\n";

std::deque<navtap::sim::Batch> threeEpochs() {
  return {epoch(0, {kTxt}), epoch(1, {kGga, kRmc}), epoch(2, {kGga, kRmc}), epoch(3, {kGga, kRmc})};
}

TEST(SimPlayer, FaultsHitTheLinesTheyName) {
  struct Case {
    const char* text;
    std::vector<std::string> faultTexts;
    std::string want;
    bool closed = false;
  };
  const std::string clean = kTxt + kGga + kRmc + kGga + kRmc + kGga + kRmc;
  // An epoch without a type means its first line, so checksum@e2 spoils the GGA. A close acts
  // before the line it names: close@e2 lets three lines through, close@1 none.
  const Case cases[] = {
      {"none", {}, clean},
      {"by line", {"checksum@3"}, kTxt + kGga + kRmcBad + kGga + kRmc + kGga + kRmc},
      {"by epoch", {"checksum@e2"}, kTxt + kGga + kRmc + kGgaBad + kRmc + kGga + kRmc},
      {"by epoch and type", {"checksum@e3/RMC"}, kTxt + kGga + kRmc + kGga + kRmc + kGga + kRmcBad},
      {"by epoch and address",
       {"checksum@e1/GPRMC"},
       kTxt + kGga + kRmcBad + kGga + kRmc + kGga + kRmc},
      {"two on one line, spoiled then cut",
       {"cut:10@2", "checksum@2"},
       kTxt + kGgaBad.substr(0, 10) + "\r\n" + kRmc + kGga + kRmc + kGga + kRmc},
      {"close", {"close@e2"}, kTxt + kGga + kRmc, true},
      {"close at the first line", {"close@1"}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Played p = play(threeEpochs(), c.faultTexts);
    EXPECT_EQ(p.bytes, c.want);
    EXPECT_EQ(p.result.closed, c.closed);
    EXPECT_FALSE(p.result.faultMissed);
    // front() is not called on an empty vector: the streamed part is evaluated only when the
    // expectation fails.
    EXPECT_TRUE(p.reports.empty()) << p.reports.front();
  }
}

TEST(SimPlayer, FaultsThatCannotBeMadeAreReported) {
  struct Case {
    const char* text;
    std::string fault;
    std::string report;
  };
  const Case cases[] = {
      {"no such sentence", "checksum@e2/GSV",
       "--fault checksum@e2/GSV: epoch 2 has no GSV sentence"},
      {"past the end, by line", "checksum@99",
       "--fault checksum@99: the stream ended after 7 lines"},
      {"past the end, by epoch", "checksum@e9",
       "--fault checksum@e9: the stream ended before epoch 9"},
      {"a change the line does not allow", "utf8:30@e1",
       "--fault utf8:30@e1: line 2: the sentence has only 14 data fields"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Played p = play(threeEpochs(), {c.fault});
    EXPECT_TRUE(p.result.faultMissed);
    ASSERT_EQ(p.reports.size(), 1u);
    EXPECT_EQ(p.reports[0], c.report);
    // A fault that cannot be made leaves the stream as it was: all seven lines arrive unchanged.
    EXPECT_EQ(p.bytes, kTxt + kGga + kRmc + kGga + kRmc + kGga + kRmc);
  }
}

TEST(SimPlayer, AnEpochThatCannotStartInTimeIsDropped) {
  // At 10 epochs a second, a silence of 0.25 s before epoch 2 (due at 0.1 s) keeps the line busy
  // until 0.356 s: epoch 3 cannot start before epoch 4 is due at 0.3 s, and is dropped; epoch 4
  // starts at once.
  std::deque<navtap::sim::Batch> batches;
  for (int n = 1; n <= 6; ++n) batches.push_back(epoch(n, {kGga}, 10));
  // The epochs carry identical bytes, so the output shows only that one of six is missing; the
  // fault on epoch 3 makes the player say which. Epoch 4 at 0.356 s is still before its latest
  // start of 0.4 s.
  Played p = play(batches, {"silence:0.25@e2", "checksum@e3"});
  EXPECT_EQ(p.bytes, kGga + kGga + kGga + kGga + kGga);
  ASSERT_EQ(p.reports.size(), 1u);
  EXPECT_EQ(p.reports[0],
            "--fault checksum@e3: epoch 3 was dropped: the line was still busy with the epochs "
            "before it");
}

TEST(SimPlayer, AReaderGoingAway) {
  {
    SCOPED_TRACE("a receiver goes on with its next epoch; its clock ran on meanwhile");
    // One epoch a second; the reader goes in the middle of epoch 2 and the next comes 5 s later,
    // at 6.001 s: epochs 3 to 6 are dropped, 7 is the next sent.
    std::deque<navtap::sim::Batch> batches;
    for (int n = 1; n <= 9; ++n) batches.push_back(epoch(n, {kTxt, kTxt}));
    // A TXT line is 26 bytes, so the reader leaves after 65, which is 13 bytes into epoch 2. The
    // rest of that epoch is given up. Epoch 7, due at 6 s, may start until 7 s and so is sent.
    Played p = play(batches, {}, true, {2 * kTxt.size() + 13}, 9);
    EXPECT_EQ(p.forgets, 1);
    std::string want = kTxt + kTxt + kTxt.substr(0, 13);
    for (int n = 7; n <= 9; ++n) want += kTxt + kTxt;
    EXPECT_EQ(p.bytes, want);
  }
  {
    SCOPED_TRACE("a replay goes on with its next line");
    std::deque<navtap::sim::Batch> batches;
    // A replayed line has no epoch (-1), is due at once and, with a latest start of 1e300 s, is
    // never too late to be sent.
    for (int n = 0; n < 4; ++n) batches.push_back({{kTxt}, -1, 0, 1e300});
    Played p = play(batches, {}, false, {kTxt.size() + 4});
    EXPECT_EQ(p.forgets, 1);
    EXPECT_EQ(p.bytes, kTxt + kTxt.substr(0, 4) + kTxt + kTxt);
  }
  {
    SCOPED_TRACE("a receiver whose reader does not come back runs on to its end");
    std::deque<navtap::sim::Batch> batches;
    for (int n = 1; n <= 9; ++n) batches.push_back(epoch(n, {kTxt, kTxt}));
    // The end at 9 s has to limit the wait, since an unlimited one gets an error from the fake
    // line and fails in play(). The report on epoch 8 shows that later epochs were still taken
    // from the source and dropped.
    Played p = play(batches, {"checksum@e8"}, true, {2 * kTxt.size() + 13, false}, 9);
    EXPECT_EQ(p.bytes, kTxt + kTxt + kTxt.substr(0, 13));
    ASSERT_EQ(p.reports.size(), 1u);
    EXPECT_EQ(p.reports[0],
              "--fault checksum@e8: epoch 8 was dropped: the line was still busy with the epochs "
              "before it");
  }
}

}  // namespace
