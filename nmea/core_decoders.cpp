#include "nmea/core_decoders.h"

namespace nmea {

// $CCGPQ,GGA: talker CC asks talker GP for GGA.
Decoded decodeQuery(FieldReader& f, const Sentence& s) {
  Query q;
  q.destinationTalker = s.address.substr(2, 2);
  q.requestedSentence = f.text(1, "requested sentence");
  return q;
}

// $PMTK001,cmd,flag: an empty field is an absent value.
Decoded decodeMtk001(FieldReader& f, const Sentence&) {
  Mtk001 m;
  m.command = f.optionalInteger(1, "command");
  m.flag = f.optionalInteger(2, "flag");
  return m;
}

Decoded decodeRaw(FieldReader&, const Sentence&) { return std::monostate{}; }

}  // namespace nmea
