// What navtap prints for lines it accepts: each echo, then its position report if it has one.
#pragma once

#include <string>
#include <vector>

#include "app/reading_loop.h"
#include "app/report.h"
#include "navtap/nmea.h"

namespace test {

inline std::string echoesAndReports(const std::vector<std::string>& lines) {
  std::string out, report;
  for (const auto& line : lines) {
    out += line + "\n";
    auto sentence = navtap::app::processParser().parse(line);
    if (sentence && navtap::app::positionReport(*sentence, report)) out += report;
  }
  return out;
}

}  // namespace test
