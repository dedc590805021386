// What navtap prints for lines it accepts: each line echoed with an LF, and after each GGA, GLL or
// RMC sentence its position report. The reports come from the test, written out by hand or read
// from a stored file checked by hand, never from navtap's own parser and reports: a wrong report
// must fail the test, not move its expectation along.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// Each sentence line (without its line end) with the report navtap writes after it.
using Reports = std::map<std::string, std::string, std::less<>>;

// The data type of a sentence line: the last three letters of its address ("GGA" of
// "$GPGGA,..."); empty when the line is no sentence.
inline std::string_view dataTypeOf(std::string_view line) {
  if (line.empty() || (line[0] != '$' && line[0] != '!')) return {};
  std::string_view address = line.substr(1, line.find_first_of(",*") - 1);
  return address.size() < 3 ? std::string_view() : address.substr(address.size() - 3);
}

// Whether navtap follows the line with a position report: its data type is GGA, GLL or RMC.
inline bool hasReport(std::string_view line) {
  std::string_view type = dataTypeOf(line);
  return type == "GGA" || type == "GLL" || type == "RMC";
}

// The echoes of lines, each with the report that reports holds for it if it has one. A line that
// has a report and none in reports is a test failure.
inline std::string echoesAndReports(const std::vector<std::string>& lines, const Reports& reports) {
  std::string out;
  for (const std::string& line : lines) {
    out += line + "\n";
    if (!hasReport(line)) continue;
    auto report = reports.find(line);
    if (report == reports.end()) {
      ADD_FAILURE() << "no report written down for " << line;
      continue;
    }
    out += report->second + "\n";
  }
  return out;
}

// A stored file of reports under tests/: each sentence line followed by its report line; lines
// that begin with '#' are comments.
inline Reports storedReports(const std::string& name) {
  std::ifstream in(std::string(NAVTAP_TESTS_DIR) + "/" + name, std::ios::binary);
  if (!in) ADD_FAILURE() << "cannot read " << name;
  Reports reports;
  std::string sentence, report;
  while (std::getline(in, sentence)) {
    if (sentence.empty() || sentence[0] == '#') continue;
    if (!std::getline(in, report) || !report.starts_with("--> ")) {
      ADD_FAILURE() << name << ": no report after " << sentence;
      break;
    }
    reports[sentence] = report;
  }
  return reports;
}

}  // namespace test
