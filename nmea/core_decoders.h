// Decoders of the sentence-level types: queries and MediaTek's acknowledgement.
#pragma once

#include "nmea/field_reader.h"
#include "nmea/sentence.h"

namespace nmea {

Decoded decodeQuery(FieldReader& fields, const Sentence& sentence);
Decoded decodeMtk001(FieldReader& fields, const Sentence& sentence);

}  // namespace nmea
