// Decoders of the position sentences GGA, GLL and RMC.
#pragma once

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"

namespace navtap::nmea {

void decodeGga(FieldReader& fields, const Sentence& sentence, Decoded& out);
void decodeGll(FieldReader& fields, const Sentence& sentence, Decoded& out);
void decodeRmc(FieldReader& fields, const Sentence& sentence, Decoded& out);

}  // namespace navtap::nmea
