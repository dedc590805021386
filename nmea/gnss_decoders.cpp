#include "nmea/gnss_decoders.h"

#include "nmea/gnss_layouts.h"
#include "nmea/layout.h"
#include "nmea/plain_fields.h"

namespace navtap::nmea {
namespace {

constexpr plain::LetterSet kSelectionModes = plain::LetterSet::of("AM");
constexpr plain::LetterSet kFixTypes = plain::LetterSet::of("123");

// GSA in its plain forms (nmea/plain_fields.h) into a record just made; false at the first
// field that is not plain, or when a field is missing.
bool readPlainGsa(const FieldList& fields, Gsa& gsa) {
  const FieldList& f = fields;
  const std::size_t count = fields.size();
  if (count < 17) return false;
  if (!plain::letter(f[0], kSelectionModes, gsa.selectionMode)) return false;
  if (!plain::letter(f[1], kFixTypes, gsa.fixType)) return false;
  for (std::size_t i = 2; i < 14; ++i) {
    if (!f[i].empty()) gsa.satelliteIds[gsa.satelliteIdCount++] = f[i];
  }
  if (!plain::field(f[14], gsa.pdop, plain::decimal)) return false;
  if (!plain::field(f[15], gsa.hdop, plain::decimal)) return false;
  if (!plain::field(f[16], gsa.vdop, plain::decimal)) return false;
  return count < 18 || plain::integerField(f[17], gsa.systemId);
}

// GSV in its plain forms into a record just made; false as for readPlainGsa.
bool readPlainGsv(const FieldList& fields, Gsv& gsv) {
  const FieldList& f = fields;
  const std::size_t count = fields.size();
  if (count < 3) return false;
  if (!plain::integerField(f[0], gsv.totalSentences)) return false;
  if (!plain::integerField(f[1], gsv.sentenceNumber)) return false;
  if (!plain::integerField(f[2], gsv.satellitesInView)) return false;
  while (gsv.blockCount < gsv.blocks.size() && count >= 7 + 4 * gsv.blockCount) {
    if (!layout::readPlain<layout::kGsvBlock>(f, count, gsv.blocks[gsv.blockCount],
                                              3 + 4 * gsv.blockCount)) {
      return false;
    }
    ++gsv.blockCount;
  }
  const std::size_t systemIdField = 4 + 4 * gsv.blockCount;
  return count != systemIdField || plain::integerField(f[systemIdField - 1], gsv.systemId);
}

}  // namespace

// $--GSA,a,x,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,xx,x.x,x.x,x.x[,h]
void decodeGsaChecked(FieldReader& f, const Sentence&, Decoded& out) {
  Gsa& gsa = out.emplace<Gsa>();
  gsa.selectionMode = f.enumeration(1, "selection mode", "AM");
  gsa.fixType = f.enumeration(2, "fix type", "123");
  for (std::size_t n = 3; n <= 14; ++n) {
    std::string_view satellite = f.text(n, "satellite in view");
    if (!satellite.empty()) gsa.satelliteIds[gsa.satelliteIdCount++] = satellite;
  }
  gsa.pdop = f.number(15, "pdop");
  gsa.hdop = f.number(16, "hdop");
  gsa.vdop = f.number(17, "vdop");
  if (f.count() >= 18) gsa.systemId = f.integer(18, "system ID");
}

void decodeGsa(FieldReader& f, const Sentence& s, Decoded& out) {
  if (readPlainGsa(s.fields, out.emplace<Gsa>())) return;
  decodeGsaChecked(f, s, out);
}

// $--GSV,x,x,xx,xx,xx,xxx,xx,...[,h]: blocks of satellite, elevation, azimuth and SNR.
void decodeGsvChecked(FieldReader& f, const Sentence&, Decoded& out) {
  Gsv& gsv = out.emplace<Gsv>();
  gsv.totalSentences = f.integer(1, "total number of messages");
  gsv.sentenceNumber = f.integer(2, "message number");
  gsv.satellitesInView = f.integer(3, "number of SVs in view");
  // Block k takes fields 4 + 4k to 7 + 4k and is read only when all four are there.
  while (gsv.blockCount < gsv.blocks.size() && f.count() >= 7 + 4 * gsv.blockCount) {
    layout::read<layout::kGsvBlock>(f, gsv.blocks[gsv.blockCount], 3 + 4 * gsv.blockCount);
    ++gsv.blockCount;
  }
  // NMEA 4.10 adds the system identifier as the one field after the last whole block; any
  // other leftover (an incomplete block, or fields after a fourth block) is ignored.
  std::size_t systemIdField = 4 + 4 * gsv.blockCount;
  if (f.count() == systemIdField) gsv.systemId = f.integer(systemIdField, "system ID");
}

void decodeGsv(FieldReader& f, const Sentence& s, Decoded& out) {
  if (readPlainGsv(s.fields, out.emplace<Gsv>())) return;
  decodeGsvChecked(f, s, out);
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
