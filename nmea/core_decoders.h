// Decoders of the sentence-level types: queries and MediaTek's acknowledgement.
#pragma once

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"

namespace navtap::nmea {

Decoded decodeQuery(FieldReader& fields, const Sentence& sentence);
Decoded decodeMtk001(FieldReader& fields, const Sentence& sentence);

}  // namespace navtap::nmea
