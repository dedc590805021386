// navtap running on a fresh pseudo-terminal, and what its output is made of.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "support/process.h"
#include "support/pty.h"

namespace test {

inline std::string openingLine(const std::string& port, const std::string& baud = "4800") {
  return "opening port " + port + ", baud " + baud + "\n";
}

// The message of a fatal report: standard error must be the dated line and nothing else.
inline std::string fatalMessage(const std::string& err) {
  static const std::regex line(R"(^\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2} ([^\n]*)\n$)");
  std::smatch m;
  if (!std::regex_match(err, m, line)) return "(not one fatal report: " + err + ")";
  return m[1];
}

// The lines a byte stream holds by navtap's rule: cut at LF, one CR before it dropped, and a last
// piece without LF as a final line.
inline std::vector<std::string> linesOf(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    auto lf = bytes.find('\n');
    std::string_view line = bytes.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (lf == std::string_view::npos) break;
    bytes.remove_prefix(lf + 1);
  }
  return lines;
}

// navtap started on a fresh pty, with the port open (the pty is in exclusive mode).
struct RunningNavtap {
  Pty pty = Pty::open();
  NavtapProcess navtap;

  explicit RunningNavtap(std::vector<std::string> options = {})
      : navtap(NavtapProcess::start(withPort(std::move(options)))) {
    using namespace std::chrono_literals;
    if (!pty.waitForExclusive(10s)) ADD_FAILURE() << "navtap did not open " << pty.slavePath();
  }

 private:
  std::vector<std::string> withPort(std::vector<std::string> args) const {
    args.push_back(pty.slavePath());
    return args;
  }
};

}  // namespace test
