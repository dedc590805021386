// Each fault of navtap-sim, with navtap reading: what navtap shows and how it ends.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "sim_support.h"
#include "support/checksum.h"
#include "support/expected_output.h"
#include "support/navtap_on_pty.h"
#include "tools/sim/fault.h"
#include "tools/sim/line_edit.h"
#include "tools/sim/uart.h"

namespace {

using namespace std::chrono_literals;

constexpr std::int64_t kBaud = 1000000;
constexpr std::uint64_t kSeed = 9;
constexpr std::int64_t kEpochs = 6;

struct Runs {
  std::string device;
  test::RunResult navtap, sim;
};

Runs run(const std::vector<std::string>& faults, double speed = 50, std::int64_t epochs = kEpochs) {
  std::vector<std::string> args{
      "--baud",       std::to_string(kBaud),  "--seed",  std::to_string(kSeed),
      "--epochs",     std::to_string(epochs), "--speed", std::to_string(speed),
      "--start-time", test::kStartTime};
  for (const std::string& f : faults) {
    args.push_back("--fault");
    args.push_back(f);
  }
  test::RunningSim sim(args);
  auto navtap = test::NavtapProcess::start({"-b", std::to_string(kBaud), sim.device});
  Runs r{sim.device, navtap.wait(30s), {}};
  r.sim = sim.process.wait(30s);
  return r;
}

std::string withoutEnding(std::string line) {
  line.resize(line.size() - 2);
  return line;
}

// The receiver's lines before line `index` of epoch `epoch` (0: the banner), without endings,
// and that line.
struct Target {
  std::vector<std::string> before;
  std::string line;  // with its CR LF
  std::string next;  // the line after it, without ending
};

Target target(std::int64_t epoch, const std::string& type) {
  auto epochs = test::simulatedEpochs(kBaud, kSeed, kEpochs);
  Target t;
  for (std::size_t e = 0; e < epochs.size(); ++e) {
    for (std::size_t i = 0; i < epochs[e].size(); ++i) {
      const std::string& line = epochs[e][i];
      if (!t.line.empty()) {
        t.next = withoutEnding(line);
        return t;
      }
      if (static_cast<std::int64_t>(e) == epoch &&
          (type.empty() || navtap::sim::addressIs(navtap::sim::addressOf(line), type))) {
        t.line = line;
      } else {
        t.before.push_back(withoutEnding(line));
      }
    }
  }
  return t;
}

std::string opening(const Runs& r) { return test::openingLine(r.device, std::to_string(kBaud)); }

// The sentence with `insert` at the end of data field `field` (from 1; past the last: before the
// asterisk) and the checksum made right again.
std::string withBeforeStar(const std::string& line, const std::string& insert, std::size_t field) {
  std::string body = line.substr(1, line.find('*') - 1);
  std::size_t at = 0;
  for (std::size_t f = 0; f <= field && at != std::string::npos; ++f) at = body.find(',', at + 1);
  body.insert(at == std::string::npos ? body.size() : at, insert);
  return "$" + body + "*" + test::checksumDigits(body);
}

TEST(SimFaultEffects, BadChecksum) {
  Target t = target(3, "GGA");
  Runs r = run({"checksum@e3/GGA"});
  std::string right = t.line.substr(t.line.find('*') + 1, 2);
  char wrong[3];
  std::snprintf(wrong, sizeof wrong, "%02X", (std::stoi(right, nullptr, 16) + 1) & 0xFF);
  std::string bad = withoutEnding(t.line).substr(0, t.line.find('*') + 1) + wrong;
  EXPECT_EQ(r.navtap.out,
            opening(r) + test::echoesAndReports(t.before, test::simReports()) + bad + "\n");
  EXPECT_EQ(test::fatalMessage(r.navtap.err),
            "nmea: sentence checksum mismatch [" + right + " != " + wrong + "]");
  EXPECT_EQ(r.navtap.status, 1);
}

TEST(SimFaultEffects, LineCutBeforeItsAsterisk) {
  Target t = target(2, "RMC");
  Runs r = run({"cut@e2/RMC"});
  std::string cut = withoutEnding(t.line).substr(0, (t.line.size() - 2) / 2);
  EXPECT_EQ(r.navtap.out,
            opening(r) + test::echoesAndReports(t.before, test::simReports()) + cut + "\n");
  EXPECT_EQ(test::fatalMessage(r.navtap.err), "nmea: sentence does not contain checksum separator");
  EXPECT_EQ(r.navtap.status, 1);
}

TEST(SimFaultEffects, LineTooLongIsNeverEchoed) {
  Target t = target(2, "GGA");
  Runs r = run({"long@e2/GGA"});
  EXPECT_EQ(r.navtap.out, opening(r) + test::echoesAndReports(t.before, test::simReports()));
  EXPECT_EQ(test::fatalMessage(r.navtap.err), "line scanner: token too long");
  EXPECT_EQ(r.navtap.status, 1);
  EXPECT_EQ(r.sim.status, 0);
}

TEST(SimFaultEffects, BytesNotUtf8) {
  const std::string bytes(navtap::sim::kNotUtf8);
  {
    SCOPED_TRACE("in a TXT text: echoed byte for byte and accepted");
    Runs r = run({"utf8@e0/TXT"});
    std::vector<std::string> lines =
        test::withoutEndings(test::simulatedLines(kBaud, kSeed, kEpochs));
    lines[0] = withBeforeStar(lines[0], bytes, 99);
    ASSERT_NE(lines[0].find(bytes), std::string::npos);
    EXPECT_EQ(r.navtap.out, opening(r) + test::echoesAndReports(lines, test::simReports()));
    EXPECT_EQ(test::fatalMessage(r.navtap.err), "Input/output error");
  }
  {
    SCOPED_TRACE("in a number field: that field's error");
    Target t = target(2, "GGA");
    Runs r = run({"utf8:8@e2/GGA"});
    std::string bad = withBeforeStar(withoutEnding(t.line), bytes, 8);
    EXPECT_EQ(r.navtap.out,
              opening(r) + test::echoesAndReports(t.before, test::simReports()) + bad + "\n");
    // Epoch 2 has no fix yet: its HDOP is 99.99.
    EXPECT_EQ(test::fatalMessage(r.navtap.err), "nmea: GNGGA invalid hdop: 99.99" + bytes);
    EXPECT_EQ(r.navtap.status, 1);
  }
}

TEST(SimFaultEffects, SilenceLeavesNavtapWaitingThenItGoesOn) {
  // Two epochs a second; 2 s of silence before epoch 3 (due at 1 s): epoch 3 comes at 3 s, the
  // epochs due meanwhile (4 to 6) are dropped, 7 and 8 follow.
  test::RunningSim sim({"--baud", std::to_string(kBaud), "--seed", std::to_string(kSeed),
                        "--epochs", "8", "--speed", "2", "--start-time", test::kStartTime,
                        "--fault", "silence:2@e3"});
  auto navtap = test::NavtapProcess::start({"-b", std::to_string(kBaud), sim.device});
  ASSERT_TRUE(navtap.waitForOut("$GNZDA,080001.00", 10s));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(navtap.outSoFar().find("080002.00"), std::string::npos) << "no silence";
  test::RunResult result = navtap.wait(30s);
  EXPECT_EQ(sim.process.wait(10s).status, 0);

  std::vector<std::string> lines;
  auto epochs = test::simulatedEpochs(kBaud, kSeed, 8);
  for (std::size_t e : {0, 1, 2, 3, 7, 8})
    lines.insert(lines.end(), epochs[e].begin(), epochs[e].end());
  EXPECT_EQ(result.out,
            test::openingLine(sim.device, std::to_string(kBaud)) +
                test::echoesAndReports(test::withoutEndings(lines), test::simReports()));
  EXPECT_EQ(test::fatalMessage(result.err), "Input/output error");
  EXPECT_EQ(result.status, 1);
}

TEST(SimFaultEffects, WrongBaudRateIsGarbage) {
  // The GGA of epoch 2 sent at 9600 baud to a reader at 1000000: the reader makes bytes of the
  // slow bits, no LF among them, so they run into the next sentence, and the line that ends
  // there is no sentence.
  Target t = target(2, "GGA");
  std::string garbage = navtap::sim::misread(t.line, 9600, kBaud).bytes;
  ASSERT_EQ(garbage.find('\n'), std::string::npos);
  ASSERT_FALSE(garbage.empty());
  Runs r = run({"baud:9600@e2/GGA"});
  std::string line = garbage + t.next;
  EXPECT_EQ(r.navtap.out,
            opening(r) + test::echoesAndReports(t.before, test::simReports()) + line + "\n");
  // The slow bits read fast are NUL bytes: no white space to trim, and no start character.
  ASSERT_EQ(garbage[0], '\0');
  EXPECT_EQ(test::fatalMessage(r.navtap.err), "nmea: sentence does not start with a '$' or '!'");
  EXPECT_EQ(r.navtap.status, 1);
}

TEST(SimFaultEffects, FarEndClosing) {
  Target t = target(3, "");
  Runs r = run({"close@e3"});
  EXPECT_EQ(r.navtap.out, opening(r) + test::echoesAndReports(t.before, test::simReports()));
  EXPECT_EQ(test::fatalMessage(r.navtap.err), "Input/output error");
  EXPECT_EQ(r.navtap.status, 1);
  EXPECT_EQ(r.sim.status, 0);
}

}  // namespace
