// The one-line position reports printed after GGA, GLL and RMC sentences.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "navtap/nmea/sentence.h"

namespace navtap::app {

// Room for the longest report line: an RMC or GGA report with the longest texts of its numbers,
// and its line break.
inline constexpr std::size_t kMaxReport = 128;

// The report line of each type, with its line break, built in buffer.
std::string_view ggaReport(const navtap::nmea::Gga& gga, std::span<char, kMaxReport> buffer);
std::string_view gllReport(const navtap::nmea::Gll& gll, std::span<char, kMaxReport> buffer);
std::string_view rmcReport(const navtap::nmea::Rmc& rmc, std::span<char, kMaxReport> buffer);

// Builds in buffer the report line, with its line break, for a GGA, GLL or RMC sentence and
// gives it; gives an empty view for every other type. The talker plays no part: GNGGA reports
// like GPGGA. In the header: two lines in three have no report, and end at these tests.
inline std::string_view positionReport(const navtap::nmea::Sentence& sentence,
                                       std::span<char, kMaxReport> buffer) {
  if (auto* gga = std::get_if<navtap::nmea::Gga>(&sentence.value)) return ggaReport(*gga, buffer);
  if (auto* gll = std::get_if<navtap::nmea::Gll>(&sentence.value)) return gllReport(*gll, buffer);
  if (auto* rmc = std::get_if<navtap::nmea::Rmc>(&sentence.value)) return rmcReport(*rmc, buffer);
  return {};
}

// The same into out (replacing its contents); false for every other type.
bool positionReport(const navtap::nmea::Sentence& sentence, std::string& out);

}  // namespace navtap::app
