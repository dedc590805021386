// Decoders of the GNSS sentences whose fields are more than a plain sequence: GSA's satellite
// list, GSV's satellite blocks and system identifier, TXT's message with its commas. The plain
// ones (VTG, ZDA, GNS, DTM, PGRME) are tables in gnss_layouts.h.
#pragma once

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"

namespace navtap::nmea {

// Gsa; fields 3 to 14 are all read, the non-empty ones kept; field 18 only when present.
void decodeGsa(FieldReader& fields, const Sentence& sentence, Decoded& out);
// Gsv; up to four whole blocks, then the system identifier when exactly one field follows.
void decodeGsv(FieldReader& fields, const Sentence& sentence, Decoded& out);
// GSA and GSV read in their plain forms first (nmea/plain_fields.h), and when a field is not
// plain, again through the reader alone: these, which the tests hold the two above to.
void decodeGsaChecked(FieldReader& fields, const Sentence& sentence, Decoded& out);
void decodeGsvChecked(FieldReader& fields, const Sentence& sentence, Decoded& out);
// Txt; the message is a view of the line from field 4 to the end of the body.
void decodeTxt(FieldReader& fields, const Sentence& sentence, Decoded& out);

}  // namespace navtap::nmea
