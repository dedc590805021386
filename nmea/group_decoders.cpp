#include "nmea/group_decoders.h"

#include "nmea/ais_layouts.h"
#include "nmea/alert_layouts.h"
#include "nmea/instrument_layouts.h"
#include "nmea/layout.h"

namespace navtap::nmea {

// $--ALC,xx,xx,xx,x.x,aaa,x.x,x.x,x.x,...
Decoded decodeAlc(FieldReader& f, const Sentence&) {
  Alc alc;
  layout::read<layout::kAlc>(f, alc);
  layout::readGroups<layout::kAlcEntry>(f, 5, 4, alc.entries);
  return alc;
}

// $--DSE,x,x,a,xxxxxxxxxx,xx,c--c,...
Decoded decodeDse(FieldReader& f, const Sentence&) {
  Dse dse;
  layout::read<layout::kDse>(f, dse);
  layout::readGroups<layout::kDseDataSet>(f, 5, 2, dse.dataSets);
  return dse;
}

// $--RTE,x.x,x.x,a,c--c,c--c,...,c--c
Decoded decodeRte(FieldReader& f, const Sentence&) {
  Rte rte;
  rte.totalSentences = f.integer(1, "number of sentences");
  rte.sentenceNumber = f.integer(2, "sentence number");
  rte.mode = f.text(3, "mode");
  rte.routeId = f.text(4, "route id");
  for (std::size_t n = 5; n <= f.count() && !f.failed(); ++n) {
    std::string_view waypoint = f.text(n, "waypoint id");
    if (!waypoint.empty()) rte.waypoints.push_back(waypoint);
  }
  return rte;
}

// $--TLB,x.x,c--c,x.x,c--c,...: a sentence with one field still fails under "label".
Decoded decodeTlb(FieldReader& f, const Sentence&) {
  Tlb tlb;
  layout::readGroups<layout::kTargetLabel>(f, 1, 2, tlb.labels, /*alwaysFirst=*/true);
  return tlb;
}

// $--XDR,a,x.x,a,c--c,...: a sentence with three fields still fails under "transducer id".
Decoded decodeXdr(FieldReader& f, const Sentence&) {
  Xdr xdr;
  layout::readGroups<layout::kXdrMeasurement>(f, 1, 4, xdr.measurements, /*alwaysFirst=*/true);
  return xdr;
}

}  // namespace navtap::nmea
