// navtap's NMEA 0183 sentence parser: the one header a program includes.
//
//   const navtap::nmea::Parser& parser = navtap::nmea::processParser();
//   auto sentence = parser.parse(line);
//   if (!sentence) { use(sentence.error().message); }
//   else if (auto* gga = std::get_if<navtap::nmea::Gga>(&sentence->value)) { use(gga->latitude); }
#pragma once

#include "navtap/nmea/parser.h"
#include "navtap/nmea/records.h"
#include "navtap/nmea/sentence.h"
