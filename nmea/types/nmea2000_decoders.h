// Decoders of the NMEA 2000 messages carried in NMEA 0183: PGN (a gateway's CAN frame) and
// CDIN (a whole message). Their fields are hexadecimal text; a field that does not convert
// fails with its own message, "nmea: <prefix> failed to parse PGN field: <why>" and the like,
// instead of the field error. A missing field is still the field error "index out of range".
#pragma once

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"

namespace navtap::nmea {

void decodePgn(FieldReader& fields, const Sentence& sentence, Decoded& out);
void decodeCdin(FieldReader& fields, const Sentence& sentence, Decoded& out);

}  // namespace navtap::nmea
