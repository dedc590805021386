// Decoder of the sentence-level type Q, the query, whose destination is read from the address
// field. MediaTek's acknowledgement, which a program adds, is a table in core_layouts.h.
#pragma once

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"

namespace navtap::nmea {

void decodeQuery(FieldReader& fields, const Sentence& sentence, Decoded& out);

}  // namespace navtap::nmea
