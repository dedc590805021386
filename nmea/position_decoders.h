// The decoder of RMC, whose variation takes its sign from the direction letter. GGA and GLL are
// read wholly by their tables in position_layouts.h (and compiled with RMC's decoder).
#pragma once

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"

namespace navtap::nmea {

// Reads the fields in their plain forms first (nmea/plain_fields.h), and when a field is not
// plain, again through the reader alone, as decodeRmcChecked does, which the tests hold it to.
void decodeRmc(FieldReader& fields, const Sentence& sentence, Decoded& out);
void decodeRmcChecked(FieldReader& fields, const Sentence& sentence, Decoded& out);

}  // namespace navtap::nmea
