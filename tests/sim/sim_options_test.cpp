// navtap-sim's command line: what each option takes, the errors for what it does not, and the
// program's own answers to them (its streams and exit statuses).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "sim_support.h"
#include "support/process.h"
#include "tools/sim/options.h"

namespace {

using namespace std::chrono_literals;

// Checks the command line at two levels. This helper feeds argument lists straight to
// parseOptions, for the values read and the exact error texts. The later tests start the real
// program and look at its exit status and streams, which also covers errors that parsing alone
// does not find. There, status 2 goes with a bad command line, a missing replay file or output
// that cannot be written, and status 1 with a fault that the finished stream never reached.
navtap::Result<navtap::sim::Options> parse(const std::vector<std::string>& args) {
  std::vector<std::string_view> views(args.begin(), args.end());
  return navtap::sim::parseOptions(views);
}

TEST(SimOptions, ValuesAreRead) {
  // Values are given both as a separate argument and after an equals sign, and the start has a
  // leading minus. The seed is 2^64 - 1, the largest that 64 unsigned bits hold, so reading it
  // through a signed type would fail here.
  auto o = parse({"--baud", "9600", "--start=-33.8688,151.2093", "--start-time",
                  "2024-02-29T23:59:59Z", "--seed", "18446744073709551615", "--speed", "2.5",
                  "--epochs=100", "--fault", "checksum@e3/GGA", "--fault=close@e9"});
  ASSERT_TRUE(o.has_value()) << o.error().message;
  EXPECT_EQ(o->baud, 9600);
  EXPECT_EQ(o->latitude, -33.8688);
  EXPECT_EQ(o->longitude, 151.2093);
  EXPECT_EQ(o->startUtc, 1709251199);
  EXPECT_EQ(o->seed, 18446744073709551615u);
  EXPECT_EQ(o->speed, 2.5);
  EXPECT_EQ(o->epochs, 100);
  // The size must be right before element 1 is read below.
  ASSERT_EQ(o->faults.size(), 2u);
  EXPECT_EQ(o->faults[1].text, "close@e9");

  // A replay may still have a baud rate and faults, but the fault is placed at a line, since a
  // replay has no epochs.
  auto r = parse({"--replay", "capture.nmea", "--lines-per-second", "8", "--loop", "--baud",
                  "38400", "--fault", "cut@12"});
  ASSERT_TRUE(r.has_value()) << r.error().message;
  EXPECT_EQ(r->replay, "capture.nmea");
  EXPECT_EQ(r->linesPerSecond, 8);
  EXPECT_TRUE(r->loop);

  // An absent start time or seed stays unset instead of getting a made-up value. Epochs 0 means
  // that no count was given; a written --epochs 0 is refused in the next test.
  auto defaults = parse({});
  ASSERT_TRUE(defaults.has_value());
  EXPECT_EQ(defaults->baud, 4800);
  EXPECT_FALSE(defaults->startUtc.has_value());
  EXPECT_FALSE(defaults->seed.has_value());
  EXPECT_EQ(defaults->epochs, 0);
}

TEST(SimOptions, ErrorsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Where a value has limits, the cases stand just outside them: baud 0 and 1000000001 for a range
  // of 1 to 1000000000. The two bad times differ: one has the wrong form, the other has the right
  // form but names a day that 2023 did not have. The last cases are options that are good alone
  // and wrong together, such as a fault at epoch 6 of 5.
  const Case cases[] = {
      {{"/dev/ttyUSB0"}, "unexpected argument '/dev/ttyUSB0'"},
      {{"-b", "9600"}, "unexpected argument '-b'"},
      {{"--bauds", "9600"}, "unknown option '--bauds'"},
      {{"--baud"}, "--baud needs a value"},
      {{"--baud", "fast"},
       "--baud 'fast': the baud rate must be a whole number from 1 to "
       "1000000000"},
      {{"--baud", "0"}, "--baud '0': the baud rate must be a whole number from 1 to 1000000000"},
      {{"--baud", "1000000001"},
       "--baud '1000000001': the baud rate must be a whole number from "
       "1 to 1000000000"},
      {{"--start", "48.1"},
       "--start '48.1': want LAT,LON in decimal degrees, such as "
       "48.1173,11.5167"},
      {{"--start", "91,0"},
       "--start '91,0': want LAT,LON in decimal degrees, such as "
       "48.1173,11.5167"},
      {{"--start-time", "2024-03-15 08:00:00"},
       "--start-time '2024-03-15 08:00:00' is not a UTC time of the form YYYY-MM-DDTHH:MM:SSZ"},
      {{"--start-time", "2023-02-29T00:00:00Z"},
       "--start-time '2023-02-29T00:00:00Z' is not a valid UTC time from 1970 on"},
      {{"--seed", "-1"}, "--seed '-1': the seed must be a whole number"},
      {{"--speed", "0"}, "--speed '0': the speed must be a number of epochs a second, above 0"},
      {{"--epochs", "0"}, "--epochs '0': the number of epochs must be a whole number from 1"},
      {{"--loop=yes"}, "--loop takes no value"},
      {{"--loop"}, "--loop goes with --replay"},
      {{"--lines-per-second", "5"}, "--lines-per-second goes with --replay"},
      {{"--replay", "x.nmea", "--seed", "3"}, "--seed is for the simulated receiver, not --replay"},
      {{"--replay", "x.nmea", "--fault", "cut@e3"},
       "--fault cut@e3: a replay has no epochs; place the fault at a line"},
      {{"--epochs", "5", "--fault", "close@e6"}, "--fault close@e6: there are only 5 epochs"},
      {{"--fault", "nonsense"},
       "--fault nonsense: no place: write KIND@LINE, KIND@eEPOCH or KIND@eEPOCH/TYPE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto o = parse(c.args);
    ASSERT_FALSE(o.has_value());
    EXPECT_EQ(o.error().message, c.message);
  }
}

TEST(SimOptions, TheProgramAnswers) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errStart;  // the start of standard error; empty: nothing there
    bool helpOnOut;
  };
  // Baud 300 is within the range parsing accepts, but at ten bits a byte it carries 300 / 10 = 30
  // bytes a second, too few for a 78-byte sentence. Only errors from parsing are followed by the
  // hint about --help.
  const Case cases[] = {
      {{"--help"}, 0, "", true},
      {{"-h", "--baud", "4800"}, 0, "", true},
      {{"--baud", "x"},
       2,
       "navtap-sim: --baud 'x': the baud rate must be a whole number from 1 to 1000000000\n"
       "(navtap-sim --help lists the options)\n",
       false},
      {{"--baud", "300"},
       2,
       "navtap-sim: --baud 300 carries 30 bytes a second, fewer than the longest GGA sentence "
       "(78)\n",
       false},
      {{"--fault", "checksum@e3/GNS"},
       2,
       "navtap-sim: --fault checksum@e3/GNS: an epoch at this baud rate has no GNS sentence\n",
       false},
      {{"--replay", "/nonexistent/capture.nmea"},
       2,
       "navtap-sim: --replay: cannot read /nonexistent/capture.nmea: No such file or directory\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    test::RunResult r = test::NavtapProcess::startProgram(test::simCommand(c.args)).wait(10s);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err.substr(0, c.errStart.size()), c.errStart);
    // An empty errStart matches the start of any text, so the comparison above proves nothing for
    // it and the whole stream is checked here.
    if (c.errStart.empty()) {
      EXPECT_EQ(r.err, "");
    }
    if (c.helpOnOut) {
      EXPECT_TRUE(r.out.starts_with("usage: navtap-sim [options]\n"));
      EXPECT_NE(r.out.find("    4800  GPS only: GGA GSA GSV RMC VTG\n"), std::string::npos);
    } else {
      EXPECT_EQ(r.out, "");
    }
  }
}

TEST(SimOptions, OutputThatCannotBeWrittenEndsWithStatus2) {
  // The help on a full device, and the device's path, without which no reader would come.
  int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  // The device opens normally and fails only when written to, with "No space left on device". The
  // descriptor must be valid before it is handed to the programs.
  ASSERT_GE(full, 0);
  test::RunResult help =
      test::NavtapProcess::startProgram(test::simCommand({"--help"}), {}, full).wait(10s);
  EXPECT_EQ(help.status, 2);
  EXPECT_EQ(help.err, "navtap-sim: write error: No space left on device\n");
  // Here standard error is the full device, because that is where the path is printed. The
  // program's message is lost with it, so only the status can be checked, and that it ended by
  // itself within the wait.
  test::RunResult path =
      test::NavtapProcess::startProgram(test::simCommand({}), {}, -1, full).wait(10s);
  EXPECT_EQ(path.status, 2);
  EXPECT_FALSE(path.timedOut);
  ::close(full);
}

TEST(SimOptions, AFaultThatCannotBeMadeEndsWithStatus1) {
  test::RunningSim sim(
      {"--baud", "1000000", "--speed", "50", "--epochs", "2", "--fault", "checksum@999"});
  // The simulator needs a reader to send to. How navtap itself ends does not matter here, so its
  // result is dropped.
  auto navtap = test::NavtapProcess::start({"-b", "1000000", sim.device});
  navtap.wait(20s);
  test::RunResult r = sim.process.wait(20s);
  EXPECT_EQ(r.status, 1);
  // The device path comes first on standard error, then the message. The number of lines after
  // "ended after" is left out of the check.
  EXPECT_TRUE(r.err.starts_with(sim.device + "\nnavtap-sim: --fault checksum@999: the stream "
                                             "ended after "))
      << r.err;
}

}  // namespace
