// navtap's own configuration of the parser: the built-in types and MediaTek's acknowledgement.
#include "navtap/nmea/parser.h"
#include "nmea/types/core_layouts.h"
#include "nmea/types/layout_read.h"

namespace navtap::nmea {

AddedType mtk001() { return AddedType{"MTK001", layout::decode<Mtk001, layout::kMtk001>}; }

Decoded decodeMtk001(FieldReader& fields, const Sentence& sentence) {
  Decoded out;
  layout::decode<Mtk001, layout::kMtk001>(fields, sentence, out);
  return out;
}

Parser navtapParser() { return Parser({mtk001()}); }

}  // namespace navtap::nmea
