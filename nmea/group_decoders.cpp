/*
 * Decodes sentences that end in a repeating group or list. Each decoder puts a new record in out,
 * reads any fixed fields, then gathers the repeated part into the record's vector. No status is
 * returned: failures are kept in the reader.
 */
#include "nmea/group_decoders.h"

#include "nmea/ais_layouts.h"
#include "nmea/alert_layouts.h"
#include "nmea/instrument_layouts.h"
#include "nmea/layout.h"

namespace navtap::nmea {

// $--ALC,xx,xx,xx,x.x,aaa,x.x,x.x,x.x,...
void decodeAlc(FieldReader& f, const Sentence&, Decoded& out) {
  Alc& alc = out.emplace<Alc>();
  layout::read<layout::kAlc>(f, alc);
  // Groups start at field 5 and take 4 fields each: with 13 fields, entries come from 5 to 8 and 9
  // to 12, and field 13 makes none.
  layout::readGroups<layout::kAlcEntry>(f, 5, 4, alc.entries);
}

// $--DSE,x,x,a,xxxxxxxxxx,xx,c--c,...
void decodeDse(FieldReader& f, const Sentence&, Decoded& out) {
  Dse& dse = out.emplace<Dse>();
  layout::read<layout::kDse>(f, dse);
  layout::readGroups<layout::kDseDataSet>(f, 5, 2, dse.dataSets);
}

// $--RTE,x.x,x.x,a,c--c,c--c,...,c--c
void decodeRte(FieldReader& f, const Sentence&, Decoded& out) {
  Rte& rte = out.emplace<Rte>();
  rte.totalSentences = f.integer(1, "number of sentences");
  rte.sentenceNumber = f.integer(2, "sentence number");
  rte.mode = f.text(3, "mode");
  rte.routeId = f.text(4, "route id");
  // Stops once the reader has failed. Empty fields are skipped, so a waypoint's index does not
  // tell its field number.
  for (std::size_t n = 5; n <= f.count() && !f.failed(); ++n) {
    std::string_view waypoint = f.text(n, "waypoint id");
    if (!waypoint.empty()) rte.waypoints.push_back(waypoint);
  }
}

// $--TLB,x.x,c--c,x.x,c--c,...: a sentence with one field still fails under "label".
void decodeTlb(FieldReader& f, const Sentence&, Decoded& out) {
  Tlb& tlb = out.emplace<Tlb>();
  layout::readGroups<layout::kTargetLabel>(f, 1, 2, tlb.labels, /*alwaysFirst=*/true);
}

// $--XDR,a,x.x,a,c--c,...: a sentence with three fields still fails under "transducer id".
void decodeXdr(FieldReader& f, const Sentence&, Decoded& out) {
  Xdr& xdr = out.emplace<Xdr>();
  layout::readGroups<layout::kXdrMeasurement>(f, 1, 4, xdr.measurements, /*alwaysFirst=*/true);
}

}  // namespace navtap::nmea
