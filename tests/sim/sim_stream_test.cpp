// navtap-sim on a real pseudo-terminal: its default stream through navtap from end to end, the
// same bytes from the same seed and start time, and a capture replayed byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "sim_support.h"
#include "support/corpus.h"
#include "support/expected_output.h"
#include "support/navtap_on_pty.h"
#include "tools/sim/track.h"

namespace {

using namespace std::chrono_literals;

// Everything the device gives until the far end closes (the read fails with EIO), or at most
// `limit` bytes.
std::string readUntilClosed(const std::string& device, std::size_t limit = SIZE_MAX) {
  int fd = ::open(device.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    ADD_FAILURE() << "open " << device;
    return "";
  }
  std::string all;
  char buffer[65536];
  auto deadline = std::chrono::steady_clock::now() + 60s;
  while (all.size() < limit && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - all.size()));
    if (n <= 0) break;
    all.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return all;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line;
  return all;
}

std::vector<std::string> options(std::int64_t baud, std::uint64_t seed, std::int64_t epochs,
                                 double speed) {
  return {"--baud",       std::to_string(baud),   "--seed",  std::to_string(seed),
          "--epochs",     std::to_string(epochs), "--speed", std::to_string(speed),
          "--start-time", test::kStartTime};
}

// The pseudo-terminal that the process holds open (its slave, /dev/pts/N), once it has one.
std::string heldTerminal(pid_t pid) {
  namespace fs = std::filesystem;
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(fds, ignored)) {
      std::string target = fs::read_symlink(entry.path(), ignored).string();
      if (target.starts_with("/dev/pts/")) return target;
    }
    std::this_thread::sleep_for(2ms);
  }
  ADD_FAILURE() << "no pseudo-terminal held by " << pid;
  return "";
}

TEST(SimStream, WithStandardErrorClosedOnlyTheStreamGoesDownTheLine) {
  // The path line goes to the null device, not to the pseudo-terminal that would otherwise have
  // taken descriptor 2: the device carries exactly the receiver's bytes.
  test::NavtapProcess sim = test::NavtapProcess::startProgram(
      test::simCommand(options(1000000, 3, 2, 50)), {}, -1, test::kClosedStream);
  std::string device = heldTerminal(sim.pid());
  ASSERT_FALSE(device.empty());
  EXPECT_EQ(readUntilClosed(device), joined(test::simulatedLines(1000000, 3, 2)));
  EXPECT_EQ(sim.wait(10s).status, 0);
}

struct Report {
  double lat, lon, speed, course;
};

// The RMC reports of navtap's output, in order.
std::vector<Report> rmcReports(const std::string& out) {
  static const std::regex rmc(
      R"(--> RMC Coordinates: \(([-0-9.e+]+), ([-0-9.e+]+)\) ([-0-9.e+]+) knots, ([-0-9.e+]+) bearing)");
  std::vector<Report> reports;
  for (std::sregex_iterator it(out.begin(), out.end(), rmc), end; it != end; ++it) {
    reports.push_back(
        {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  }
  return reports;
}

TEST(SimStream, NavtapAcceptsEverySentenceAndTheReportsFollowTheTrack) {
  // The default 4800 baud (GPS only) at its own pace, and the multi-system set on a fast line
  // at 25 epochs a second.
  struct Case {
    const char* text;
    std::int64_t baud;
    std::int64_t epochs;
    double speed;
  };
  const Case cases[] = {
      {"4800 baud, GPS only", 4800, 10, 1},
      {"1000000 baud, multi-system", 1000000, 90, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    test::RunningSim sim(options(c.baud, 5, c.epochs, c.speed));
    auto navtap = test::NavtapProcess::start({"-b", std::to_string(c.baud), sim.device});
    test::RunResult result = navtap.wait(60s);
    test::RunResult simResult = sim.process.wait(10s);

    // Every line the receiver sends is echoed and accepted, until the far end closes.
    std::vector<std::string> lines =
        test::withoutEndings(test::simulatedLines(c.baud, 5, c.epochs));
    EXPECT_EQ(result.out, test::openingLine(sim.device, std::to_string(c.baud)) +
                              test::echoesAndReports(lines, test::simReports()));
    EXPECT_EQ(test::fatalMessage(result.err), "Input/output error");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(simResult.status, 0);
    EXPECT_EQ(simResult.err, sim.device + "\n");

    // The reports: no fix first, then positions that move as speed and course say.
    std::vector<Report> reports = rmcReports(result.out);
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(c.epochs));
    EXPECT_EQ(reports[0].lat, 0);
    EXPECT_EQ(reports[0].lon, 0);
    int moving = 0;
    for (std::size_t i = 1; i < reports.size(); ++i) {
      const Report &a = reports[i - 1], &b = reports[i];
      if (a.lat == 0 && a.lon == 0) continue;
      SCOPED_TRACE("report " + std::to_string(i));
      // Eight significant digits of degrees hold a position to about 0.1 m.
      double metres = navtap::sim::distanceMetres(a.lat, a.lon, b.lat, b.lon);
      EXPECT_NEAR(metres, b.speed * 1852 / 3600, 0.3);
      if (metres > 5) {
        ++moving;
        double bearing = navtap::sim::courseDegrees(a.lat, a.lon, b.lat, b.lon);
        EXPECT_NEAR(std::remainder(bearing - b.course, 360.0), 0, 3);
      }
    }
    if (c.epochs > 30) {
      EXPECT_GE(moving, 20);
    }
  }
}

TEST(SimStream, SameSeedAndStartTimeSameBytes) {
  auto run = [](std::uint64_t seed) {
    test::RunningSim sim(options(1000000, seed, 40, 50));
    std::string bytes = readUntilClosed(sim.device);
    EXPECT_EQ(sim.process.wait(10s).status, 0);
    return bytes;
  };
  std::string first = run(12);
  EXPECT_EQ(first, joined(test::simulatedLines(1000000, 12, 40)));
  EXPECT_EQ(run(12), first);
  EXPECT_NE(run(13), first);
}

TEST(SimReplay, ReproducesTheCaptureByteForByte) {
  // Line endings of every kind, bytes of every value, a line longer than NMEA allows and a last
  // line without LF.
  std::string crafted = "$GPTXT,01,01,02,CR LF*00\r\n\nLF alone\ncr cr lf\r\r\n\r\n";
  for (int b = 0; b < 256; ++b) {
    if (b != '\n') crafted.push_back(static_cast<char>(b));
  }
  crafted += "\r\n" + std::string(300, 'x') + "\r\nno line feed at the end";
  std::vector<std::pair<std::string, std::string>> captures{{"crafted", crafted}};
  if (std::filesystem::is_directory(test::corpusDir())) {
    for (const auto& entry : std::filesystem::directory_iterator(test::corpusDir())) {
      if (entry.path().extension() != ".nmea") continue;
      captures.push_back({entry.path().filename(), test::readFile(entry.path())});
    }
  }
  // One file per test process: several runs of the suite may share the temporary directory.
  const auto path = std::filesystem::temp_directory_path() /
                    ("navtap-sim-replay-test-" + std::to_string(::getpid()) + ".nmea");
  for (const auto& [name, bytes] : captures) {
    SCOPED_TRACE(name);
    std::ofstream(path, std::ios::binary) << bytes;
    test::RunningSim sim({"--replay", path.string(), "--baud", "20000000"});
    EXPECT_TRUE(readUntilClosed(sim.device) == bytes);  // not EXPECT_EQ: megabytes in a failure
    EXPECT_EQ(sim.process.wait(10s).status, 0);
  }
  {
    SCOPED_TRACE("at 500 lines a second");
    std::ofstream(path, std::ios::binary) << crafted;
    test::RunningSim sim({"--replay", path.string(), "--lines-per-second", "500"});
    EXPECT_EQ(readUntilClosed(sim.device), crafted);
  }
  {
    SCOPED_TRACE("in a loop");
    test::RunningSim sim({"--replay", path.string(), "--loop", "--baud", "20000000"});
    EXPECT_EQ(readUntilClosed(sim.device, crafted.size() * 3), crafted + crafted + crafted);
  }
  std::filesystem::remove(path);
}

}  // namespace
