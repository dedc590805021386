// The one-line position reports printed after GGA, GLL and RMC sentences.
#pragma once

#include <string>

#include "navtap/nmea/sentence.h"

namespace app {

// Writes into out (replacing its contents) the report line, with its line break, for a GGA, GLL
// or RMC sentence, and returns true; returns false for every other type. The talker plays no
// part: GNGGA reports like GPGGA.
bool positionReport(const navtap::nmea::Sentence& sentence, std::string& out);

}  // namespace app
