// navtap-sim as a child process for the tests: started with its options, its device path taken
// from its standard error; and the stream it would send, made by the same library.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/expected_output.h"
#include "support/process.h"
#include "tools/sim/sentence_set.h"
#include "tools/sim/simulation.h"

namespace test {

inline constexpr const char* kStartTime = "2024-03-15T08:00:00Z";
inline constexpr std::int64_t kStartUtc = 1710489600;

// navtap-sim's command line: the built program, then args.
inline std::vector<std::string> simCommand(const std::vector<std::string>& args) {
  std::vector<std::string> command{NAVTAP_SIM_BINARY};
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

struct RunningSim {
  NavtapProcess process;
  std::string device;

  explicit RunningSim(const std::vector<std::string>& args)
      : process(NavtapProcess::startProgram(simCommand(args))) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string err;
    while ((err = process.errSoFar()).find('\n') == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    device = err.substr(0, err.find('\n'));
    if (device.rfind("/dev/", 0) != 0) ADD_FAILURE() << "navtap-sim gave no device: " << err;
  }
};

// The epochs (the banner first) the simulated receiver sends with --baud, --seed, --epochs and
// --start-time kStartTime at the default --start, when the line carries every epoch: each a
// list of lines with their CR LF.
inline std::vector<std::vector<std::string>> simulatedEpochs(std::int64_t baud, std::uint64_t seed,
                                                             std::int64_t epochs) {
  auto set = navtap::sim::setForBaud(baud);
  EXPECT_TRUE(set.has_value());
  navtap::sim::ReceiverSettings s;
  s.systems = navtap::sim::systemsOf(set->dialect);
  s.latitude = 48.1173;
  s.longitude = 11.516667;
  s.startUtc = kStartUtc;
  s.seed = seed;
  navtap::sim::Simulation simulation(s, *set, 1, epochs);
  std::vector<std::vector<std::string>> all;
  while (auto batch = simulation.next()) all.push_back(batch->lines);
  return all;
}

// The same, one line after the other.
inline std::vector<std::string> simulatedLines(std::int64_t baud, std::uint64_t seed,
                                               std::int64_t epochs) {
  std::vector<std::string> lines;
  for (const auto& epoch : simulatedEpochs(baud, seed, epochs)) {
    lines.insert(lines.end(), epoch.begin(), epoch.end());
  }
  return lines;
}

// The report navtap writes after each GGA, GLL and RMC sentence of the runs above (seeds 5 and 9),
// as written down in sim/reports.txt.
inline const Reports& simReports() {
  static const Reports reports = storedReports("sim/reports.txt");
  return reports;
}

inline std::vector<std::string> withoutEndings(std::vector<std::string> lines) {
  for (std::string& line : lines) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  }
  return lines;
}

}  // namespace test
