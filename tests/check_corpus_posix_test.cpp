// navtap-check against navtap itself on every real receiver capture: navtap, fed the capture on a
// pseudo-terminal, must end with the message of navtap-check's first reported line, or both must
// pass the capture whole (navtap then ends only when the terminal hangs up). This is what makes
// "a file navtap-check passes is one navtap reads to its end" hold on real data.
//
// The captures are in ../shared/corpus/real (or $NAVTAP_CORPUS); without them the test is
// skipped, unless NAVTAP_REQUIRE_CORPUS=1, as in the check stage of scripts/test
// (scripts/lib/check.sh), where a missing corpus fails it.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/corpus.h"
#include "support/navtap_on_pty.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<fs::path> captures() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(test::corpusDir())) {
    if (entry.is_regular_file() && entry.path().extension() == ".nmea") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The message of navtap-check's first reported line ("FILE:LINE: MESSAGE"), empty when it
// reported none.
std::string firstMessage(const std::string& out, const std::string& file) {
  if (out.empty()) return "";
  std::string first = out.substr(0, out.find('\n'));
  std::string prefix = file + ":";
  if (first.compare(0, prefix.size(), prefix) != 0)
    return "(not FILE:LINE: MESSAGE: " + first + ")";
  auto colon = first.find(": ", prefix.size());
  if (colon == std::string::npos) return "(no LINE: in " + first + ")";
  return first.substr(colon + 2);
}

// navtap on a fresh pty fed bytes: the message its fatal report ends with. Whether navtap stops
// early or reads it all, the feeder never blocks for good: what navtap leaves unread is drained
// from the test's own end of the slave once navtap has ended.
std::string navtapEndsWith(const std::string& bytes) {
  test::RunningNavtap r;
  std::atomic<bool> written{false};
  std::thread feeder([&] {
    r.pty.write(bytes);
    written = true;
  });
  test::RunResult result;
  // navtap ends by itself at a refused line; a capture it reads whole ends only with a hang-up,
  // once every byte has been taken from the slave.
  auto deadline = std::chrono::steady_clock::now() + 60s;
  while (true) {
    if (!r.navtap.errSoFar().empty()) {  // its fatal report: it has ended, or is ending
      result = r.navtap.wait(30s);
      break;
    }
    if (written && r.pty.waitUntilTaken(1s)) {
      // Taken, but perhaps because navtap ended meanwhile: a report already written wins.
      if (!r.navtap.errSoFar().empty()) continue;
      r.pty.closeMaster();
      result = r.navtap.wait(30s);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "navtap neither ended nor took the capture";
      result = r.navtap.wait(1ms);
      break;
    }
    std::this_thread::sleep_for(5ms);
  }
  // Unblock the feeder if navtap left bytes in the slave's queue.
  char sink[4096];
  while (!written) {
    pollfd p{r.pty.slaveFd(), POLLIN, 100};
    if (::poll(&p, 1, 100) > 0) (void)::read(r.pty.slaveFd(), sink, sizeof sink);
  }
  feeder.join();
  EXPECT_EQ(result.status, 1);
  return test::fatalMessage(result.err);
}

TEST(CheckCorpus, FirstReportIsWhereNavtapStops) {
  if (!fs::is_directory(test::corpusDir())) {
    const char* required = std::getenv("NAVTAP_REQUIRE_CORPUS");
    if (required && std::string(required) == "1") FAIL() << "no captures at " << test::corpusDir();
    GTEST_SKIP() << "no captures at " << test::corpusDir();
  }
  std::vector<fs::path> files = captures();
  ASSERT_FALSE(files.empty()) << "no .nmea capture in " << test::corpusDir();
  int passedWhole = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    test::RunResult check = test::runProgram({NAVTAP_CHECK_BINARY, file.string()});
    std::string message = firstMessage(check.out, file.string());
    EXPECT_EQ(check.status, message.empty() ? 0 : 1);
    EXPECT_EQ(check.err, "");

    std::string bytes = test::readFile(file.string());
    std::string navtap = navtapEndsWith(bytes);
    if (message.empty()) {
      ++passedWhole;
      // A hang-up is all that ended it: navtap took the capture to its end.
      EXPECT_EQ(navtap, "Input/output error");
    } else {
      EXPECT_EQ(navtap, message);
    }
  }
  RecordProperty("captures", static_cast<int>(files.size()));
  RecordProperty("passedWhole", passedWhole);
}

}  // namespace
