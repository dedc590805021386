// The decoder of RMC, whose variation takes its sign from the direction letter. GGA and GLL are
// read wholly by their tables in position_layouts.h (and compiled with RMC's decoder).
#pragma once

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"

namespace navtap::nmea {

void decodeRmc(FieldReader& fields, const Sentence& sentence, Decoded& out);

}  // namespace navtap::nmea
