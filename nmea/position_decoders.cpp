#include "nmea/position_decoders.h"

#include "nmea/layout.h"
#include "nmea/position_layouts.h"

namespace navtap::nmea {
namespace {

// West variation is negative: 0 minus the value, so a variation of 0 W stays +0.
void signVariation(Rmc& r) {
  if (r.variation && r.variationDirection == 'W') r.variation = 0 - *r.variation;
}

}  // namespace

// The one instantiation of GGA's and GLL's decoders (position_layouts.h says why here).
template void layout::decode<Gga, layout::kGga>(FieldReader&, const Sentence&, Decoded&);
template void layout::decode<Gll, layout::kGll>(FieldReader&, const Sentence&, Decoded&);

void decodeRmc(FieldReader& f, const Sentence& s, Decoded& out) {
  signVariation(layout::decodeRecord<Rmc, layout::kRmc>(f, s, out));
}

void decodeRmcChecked(FieldReader& f, const Sentence&, Decoded& out) {
  Rmc& r = out.emplace<Rmc>();
  layout::read<layout::kRmc>(f, r);
  signVariation(r);
}

}  // namespace navtap::nmea
