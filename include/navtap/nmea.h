// navtap's NMEA 0183 sentence parser: the one header a program includes.
//
//   navtap::nmea::Parser parser;
//   auto sentence = parser.parse(line);  // views into line: keep it alive
//   if (!sentence) { use(sentence.error().message); }
//   else if (auto* gga = std::get_if<navtap::nmea::Gga>(&sentence->value)) { use(gga->latitude); }
#pragma once

#include "navtap/nmea/parser.h"
#include "navtap/nmea/records.h"
#include "navtap/nmea/sentence.h"
