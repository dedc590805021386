// Decoders of the position sentences GGA, GLL and RMC.
#pragma once

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"

namespace navtap::nmea {

Decoded decodeGga(FieldReader& fields, const Sentence& sentence);
Decoded decodeGll(FieldReader& fields, const Sentence& sentence);
Decoded decodeRmc(FieldReader& fields, const Sentence& sentence);

}  // namespace navtap::nmea
