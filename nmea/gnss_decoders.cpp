#include "nmea/gnss_decoders.h"

#include "nmea/gnss_layouts.h"
#include "nmea/layout.h"
#include "nmea/store.h"

namespace navtap::nmea {

// $--GSA,a,x,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,x.x,x.x,x.x[,h]
void decodeGsa(FieldReader& f, const Sentence&, Decoded& out) {
  Gsa& gsa = out.emplace<Gsa>();
  store(gsa.selectionMode, f.enumeration(1, "selection mode", "AM"));
  store(gsa.fixType, f.enumeration(2, "fix type", "123"));
  for (std::size_t n = 3; n <= 14; ++n) {
    std::string_view satellite = f.text(n, "satellite in view");
    if (!satellite.empty()) gsa.satelliteIds[gsa.satelliteIdCount++] = satellite;
  }
  store(gsa.pdop, layout::number(f, 15, "pdop"));
  store(gsa.hdop, layout::number(f, 16, "hdop"));
  store(gsa.vdop, layout::number(f, 17, "vdop"));
  if (f.count() >= 18) store(gsa.systemId, f.integer(18, "system ID"));
}

// $--GSV,x,x,xx,xx,xx,xxx,xx,...[,h]: blocks of satellite, elevation, azimuth and SNR.
void decodeGsv(FieldReader& f, const Sentence&, Decoded& out) {
  Gsv& gsv = out.emplace<Gsv>();
  store(gsv.totalSentences, f.integer(1, "total number of messages"));
  store(gsv.sentenceNumber, f.integer(2, "message number"));
  store(gsv.satellitesInView, f.integer(3, "number of SVs in view"));
  // Block k takes fields 4 + 4k to 7 + 4k and is read only when all four are there.
  while (gsv.blockCount < gsv.blocks.size() && f.count() >= 7 + 4 * gsv.blockCount) {
    layout::read<layout::kGsvBlock>(f, gsv.blocks[gsv.blockCount], 3 + 4 * gsv.blockCount);
    ++gsv.blockCount;
  }
  // NMEA 4.10 adds the system identifier as the one field after the last whole block; any
  // other leftover (an incomplete block, or fields after a fourth block) is ignored.
  std::size_t systemIdField = 4 + 4 * gsv.blockCount;
  if (f.count() == systemIdField) store(gsv.systemId, f.integer(systemIdField, "system ID"));
}

// $--TXT,xx,xx,xx,c--c: the text may itself hold commas, which split it into several fields.
void decodeTxt(FieldReader& f, const Sentence& s, Decoded& out) {
  Txt& txt = out.emplace<Txt>();
  txt.totalSentences = f.integer(1, "total number of sentences");
  txt.sentenceNumber = f.integer(2, "sentence number");
  txt.sentenceId = f.integer(3, "sentence identifier");
  if (f.failed() || s.fields.size() < 4) return;
  // The fields are views of one body, in order, so fields 4 to the last span the text exactly
  // as it was sent, commas included.
  const char* first = s.fields[3].data();
  std::string_view last = s.fields[s.fields.size() - 1];
  txt.message =
      std::string_view(first, static_cast<std::size_t>(last.data() + last.size() - first));
}

}  // namespace navtap::nmea
