// Decoders of the sentences with a repeating group or list after their fixed fields: ALC, DSE,
// RTE, TLB and XDR. Their records hold the groups in a std::vector (these types are rare, and
// their groups have no upper limit).
#pragma once

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"

namespace navtap::nmea {

// Alc; alert entry k (fields 5 + 4k to 8 + 4k) only when all four fields are there.
void decodeAlc(FieldReader& fields, const Sentence& sentence, Decoded& out);
// Dse; data set k (fields 5 + 2k and 6 + 2k) only when both are there.
void decodeDse(FieldReader& fields, const Sentence& sentence, Decoded& out);
// Rte; the waypoint list is the non-empty fields from 5 on.
void decodeRte(FieldReader& fields, const Sentence& sentence, Decoded& out);
// Tlb; pair 0 always, pair k from 1 on only when both of its fields are there.
void decodeTlb(FieldReader& fields, const Sentence& sentence, Decoded& out);
// Xdr; quadruple 0 always, quadruple k from 1 on only when all four fields are there.
void decodeXdr(FieldReader& fields, const Sentence& sentence, Decoded& out);

}  // namespace navtap::nmea
