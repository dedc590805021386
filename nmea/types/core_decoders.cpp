#include "nmea/types/core_decoders.h"

#include <algorithm>

namespace navtap::nmea {

// $CCGPQ,GGA: talker CC asks talker GP for GGA. The destination is the fourth and fifth
// characters of the sentence; an address field of any other length than five also names the
// type Q ($Q,GGA), and then takes whatever stands there, or nothing.
void decodeQuery(FieldReader& f, const Sentence& s, Decoded& out) {
  Query& q = out.emplace<Query>();
  q.destinationTalker = s.raw.substr(std::min<std::size_t>(3, s.raw.size()), 2);
  q.requestedSentence = f.text(1, "requested sentence");
}

}  // namespace navtap::nmea
