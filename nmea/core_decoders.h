// Decoder of the sentence-level type Q, the query. MediaTek's acknowledgement, which a program
// adds, is declared in navtap/nmea/parser.h.
#pragma once

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"

namespace navtap::nmea {

void decodeQuery(FieldReader& fields, const Sentence& sentence, Decoded& out);

}  // namespace navtap::nmea
