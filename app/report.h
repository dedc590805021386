// The one-line position reports printed after GGA, GLL and RMC sentences.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "navtap/nmea/sentence.h"

namespace navtap::app {

// Room for the longest report line: an RMC or GGA report with the longest texts of its numbers,
// and its line break.
inline constexpr std::size_t kMaxReport = 128;

// Builds in buffer the report line, with its line break, for a GGA, GLL or RMC sentence and
// gives it; gives an empty view for every other type. The talker plays no part: GNGGA reports
// like GPGGA.
std::string_view positionReport(const navtap::nmea::Sentence& sentence,
                                std::span<char, kMaxReport> buffer);

// The same into out (replacing its contents); false for every other type.
bool positionReport(const navtap::nmea::Sentence& sentence, std::string& out);

}  // namespace navtap::app
