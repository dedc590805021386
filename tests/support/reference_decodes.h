// The built-in decoders of the usual sentences, each beside a reference decode of its own, written
// out field by field through the FieldReader's typed reads as the types' field layouts give them,
// and a comparison of the two on one sentence's fields: the same record member by member
// (doubles bit for bit, views by their place in the line), or the same error in every part. For
// tests/conversions_test.cpp and fuzz/fuzz_fields.cpp; no GoogleTest here.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"
#include "nmea/types/type_table.h"

namespace test::reference_decodes {

namespace nmea = navtap::nmea;

// The members of each record, for a comparison member by member.
inline auto members(const nmea::Gga& r) {
  // The tie holds references into r, so the record must outlive the comparison. A member left out
  // of one of these lists is not compared at all, so a new field of a record has to be added here
  // too.
  return std::tie(r.time, r.latitude, r.longitude, r.fixQuality, r.satellitesInUse, r.hdop,
                  r.altitude, r.separation, r.dgpsAge, r.dgpsStationId);
}
inline auto members(const nmea::Gll& r) {
  return std::tie(r.latitude, r.longitude, r.time, r.validity, r.faaMode);
}
inline auto members(const nmea::Rmc& r) {
  return std::tie(r.time, r.validity, r.latitude, r.longitude, r.speed, r.course, r.date,
                  r.variation, r.variationDirection, r.faaMode, r.navigationStatus);
}
inline auto members(const nmea::Gsa& r) {
  return std::tie(r.selectionMode, r.fixType, r.satelliteIds, r.satelliteIdCount, r.pdop, r.hdop,
                  r.vdop, r.systemId);
}
inline auto members(const nmea::GsvBlock& r) {
  return std::tie(r.satelliteId, r.elevation, r.azimuth, r.snr);
}
inline auto members(const nmea::Gsv& r) {
  // The blocks go in whole with blockCount beside them, so slots past the count are compared as
  // well and must hold the same values on both sides.
  return std::tie(r.totalSentences, r.sentenceNumber, r.satellitesInView, r.blocks, r.blockCount,
                  r.systemId);
}
inline auto members(const nmea::Vtg& r) {
  return std::tie(r.course, r.magneticCourse, r.speed, r.speedKph, r.faaMode);
}
inline auto members(const nmea::Zda& r) {
  return std::tie(r.time, r.day, r.month, r.year, r.offsetHours, r.offsetMinutes);
}
inline auto members(const nmea::Gns& r) {
  return std::tie(r.time, r.latitude, r.longitude, r.mode, r.satellitesInUse, r.hdop, r.altitude,
                  r.separation, r.dgpsAge, r.dgpsStationId, r.navigationStatus);
}

// Equal: doubles bit for bit (any NaN matching any NaN), views by their text and place, blocks
// member by member.
inline bool same(double a, double b) {
  // Comparing the bits tells 0 from -0, which == would call equal. NaN needs the test in front,
  // since two NaNs may carry different bits.
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
// The place counts as well as the text: two empty fields of one line read alike, yet a decoder
// that took the wrong one is caught by data(). This works because both decoders get views of the
// same characters.
inline bool same(std::string_view a, std::string_view b) { return a.data() == b.data() && a == b; }
// Declared ahead because sameMembers calls same on types such as std::optional, whose own
// namespaces do not lead the lookup back here. The definition has to come later, as it calls
// sameMembers in turn.
template <class T>
bool same(const T& a, const T& b);
template <class... M>
bool sameMembers(const std::tuple<M...>& a, const std::tuple<M...>& b) {
  // Spreads the indices 0 to n - 1 over both tuples and stops at the first pair that differs.
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (same(std::get<I>(a), std::get<I>(b)) && ...);
  }
  (std::index_sequence_for<M...>{});
}
template <class T>
bool same(const T& a, const T& b) {
  // The first branch that fits is taken: a type with a members overload, then an optional, then
  // something with a size and an index, and otherwise the type's own ==. Doubles and string views
  // reach the plain overloads above when passed as such, and an optional of either gets there
  // through the call on its content.
  if constexpr (requires { members(a); }) {
    return sameMembers(members(a), members(b));
  } else if constexpr (requires {
                         a.has_value();
                         *a;
                       }) {
    // Two empty optionals are equal. Once has_value() agrees and a holds a value, b holds one too,
    // so both may be dereferenced.
    return a.has_value() == b.has_value() && (!a || same(*a, *b));
  } else if constexpr (requires {
                         a.size();
                         a[0];
                       }) {
    // Only a's size bounds the loop, so both sides must have the same length, as fixed-size arrays
    // do.
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!same(a[i], b[i])) return false;
    }
    return true;
  } else {
    return a == b;
  }
}

using Decoder = void (*)(nmea::FieldReader&, const nmea::Sentence&, nmea::Decoded&);

// The reference decodes: every field in order, each read once through the reader, which keeps
// the first error.
inline void referenceGga(nmea::FieldReader& f, const nmea::Sentence&, nmea::Decoded& out) {
  // emplace puts a fresh record into out and gives a reference to it, so members that are not read
  // keep their defaults. The reads follow the field order because the first error is the one kept:
  // with a bad time and a bad hdop, the time is reported. Fields 10 and 12, the unit letters M in
  // a usual sentence, are not read.
  nmea::Gga& r = out.emplace<nmea::Gga>();
  r.time = f.time(1, "time");
  r.latitude = f.coordinate(2, "latitude");
  r.longitude = f.coordinate(4, "longitude");
  r.fixQuality = f.enumeration(6, "fix quality", "0123456");
  r.satellitesInUse = f.integer(7, "number of satellites");
  r.hdop = f.number(8, "hdop");
  r.altitude = f.number(9, "altitude");
  r.separation = f.number(11, "separation");
  r.dgpsAge = f.text(13, "dgps age");
  r.dgpsStationId = f.text(14, "dgps id");
}
inline void referenceGll(nmea::FieldReader& f, const nmea::Sentence&, nmea::Decoded& out) {
  nmea::Gll& r = out.emplace<nmea::Gll>();
  r.latitude = f.coordinate(1, "latitude");
  r.longitude = f.coordinate(3, "longitude");
  r.time = f.time(5, "time");
  r.validity = f.enumeration(6, "validity", "AV");
  // A trailing field that older sentences lack is read only when count() reaches it. With six
  // fields faaMode keeps its default and there is no error.
  if (f.count() >= 7) r.faaMode = f.text(7, "FAA mode");
}
inline void referenceRmc(nmea::FieldReader& f, const nmea::Sentence&, nmea::Decoded& out) {
  nmea::Rmc& r = out.emplace<nmea::Rmc>();
  r.time = f.time(1, "time");
  r.validity = f.enumeration(2, "validity", "AV");
  r.latitude = f.coordinate(3, "latitude");
  r.longitude = f.coordinate(5, "longitude");
  r.speed = f.number(7, "speed");
  r.course = f.number(8, "course");
  r.date = f.date(9, "date");
  r.variation = f.number(10, "variation");
  r.variationDirection = f.enumeration(11, "direction", "WE");
  if (f.count() >= 12) r.faaMode = f.text(12, "FAA mode");
  if (f.count() >= 13) r.navigationStatus = f.enumeration(13, "navigation status", "SCUV");
  // West is negative: 003.1,W becomes -3.1. This has to follow both reads. Subtracting from 0
  // turns a variation of 0 into 0, where a plain minus would give -0, and the bitwise comparison
  // tells the two apart.
  if (r.variation && r.variationDirection == 'W') r.variation = 0 - *r.variation;
}
inline void referenceGsa(nmea::FieldReader& f, const nmea::Sentence&, nmea::Decoded& out) {
  nmea::Gsa& r = out.emplace<nmea::Gsa>();
  r.selectionMode = f.enumeration(1, "selection mode", "AM");
  r.fixType = f.enumeration(2, "fix type", "123");
  // Twelve satellite slots, of which the empty ones are skipped and the rest packed to the front.
  // 04,05,,09,12,,,24,,,, gives the five ids 04, 05, 09, 12, 24 and a count of 5.
  for (std::size_t n = 3; n <= 14; ++n) {
    std::string_view satellite = f.text(n, "satellite in view");
    if (!satellite.empty()) r.satelliteIds[r.satelliteIdCount++] = satellite;
  }
  r.pdop = f.number(15, "pdop");
  r.hdop = f.number(16, "hdop");
  r.vdop = f.number(17, "vdop");
  if (f.count() >= 18) r.systemId = f.integer(18, "system ID");
}
inline void referenceGsv(nmea::FieldReader& f, const nmea::Sentence&, nmea::Decoded& out) {
  nmea::Gsv& r = out.emplace<nmea::Gsv>();
  r.totalSentences = f.integer(1, "total number of messages");
  r.sentenceNumber = f.integer(2, "message number");
  r.satellitesInView = f.integer(3, "number of SVs in view");
  // Block k takes fields 4 + 4k to 7 + 4k and is read only when all four are there.
  while (r.blockCount < r.blocks.size() && f.count() >= 7 + 4 * r.blockCount) {
    // Must be worked out before blockCount goes up on the next line: block 0 starts at field 4,
    // block 1 at field 8.
    const std::size_t at = 4 + 4 * r.blockCount;
    nmea::GsvBlock& b = r.blocks[r.blockCount++];
    b.satelliteId = f.integer(at, "SV prn number");
    b.elevation = f.integer(at + 1, "elevation");
    b.azimuth = f.integer(at + 2, "azimuth");
    b.snr = f.integer(at + 3, "SNR");
  }
  // The system ID is taken only when exactly one field follows the last block read. With 8 fields,
  // block 0 takes 4 to 7 and field 8 is the system ID. With 9 or 10 the rest is neither a block
  // nor a system ID, and it is left unread without an error.
  const std::size_t systemIdField = 4 + 4 * r.blockCount;
  if (f.count() == systemIdField) r.systemId = f.integer(systemIdField, "system ID");
}
inline void referenceVtg(nmea::FieldReader& f, const nmea::Sentence&, nmea::Decoded& out) {
  nmea::Vtg& r = out.emplace<nmea::Vtg>();
  r.course = f.number(1, "true track");
  r.magneticCourse = f.number(3, "magnetic track");
  r.speed = f.number(5, "ground speed (knots)");
  r.speedKph = f.number(7, "ground speed (km/h)");
  if (f.count() >= 9) r.faaMode = f.text(9, "FAA mode");
}
inline void referenceZda(nmea::FieldReader& f, const nmea::Sentence&, nmea::Decoded& out) {
  nmea::Zda& r = out.emplace<nmea::Zda>();
  r.time = f.time(1, "time");
  r.day = f.integer(2, "day");
  r.month = f.integer(3, "month");
  r.year = f.integer(4, "year");
  r.offsetHours = f.integer(5, "offset (hours)");
  r.offsetMinutes = f.integer(6, "offset (minutes)");
}
inline void referenceGns(nmea::FieldReader& f, const nmea::Sentence&, nmea::Decoded& out) {
  nmea::Gns& r = out.emplace<nmea::Gns>();
  r.time = f.time(1, "time");
  r.latitude = f.coordinate(2, "latitude");
  r.longitude = f.coordinate(4, "longitude");
  r.mode = f.characterSet(6, "mode", "NADPRFEMS");
  r.satellitesInUse = f.integer(7, "SVs");
  r.hdop = f.number(8, "HDOP");
  r.altitude = f.number(9, "altitude");
  r.separation = f.number(10, "separation");
  // Age and station are numbers here, while the GGA reference keeps the same two members as text.
  r.dgpsAge = f.number(11, "age");
  r.dgpsStationId = f.integer(12, "station");
  if (f.count() >= 13) r.navigationStatus = f.enumeration(13, "navigation status", "SCUV");
}

// One row per sentence type. The function pointer sameValue hides the record type, so difference()
// can treat the rows alike.
struct DecoderPair {
  std::string_view type;
  Decoder reference;
  bool (*sameValue)(const nmea::Decoded&, const nmea::Decoded&);
};

// False when either side holds another alternative of the variant, so a decoder that leaves out
// empty or fills in the wrong record does not pass.
template <class R>
bool sameAs(const nmea::Decoded& a, const nmea::Decoded& b) {
  const R* x = std::get_if<R>(&a);
  const R* y = std::get_if<R>(&b);
  return x != nullptr && y != nullptr && same(*x, *y);
}

// A new row needs a reference decode and a members overload for its record. Without the overload,
// same would no longer go member by member.
inline constexpr DecoderPair kDecoders[] = {
    {"GGA", referenceGga, sameAs<nmea::Gga>}, {"GLL", referenceGll, sameAs<nmea::Gll>},
    {"RMC", referenceRmc, sameAs<nmea::Rmc>}, {"GSA", referenceGsa, sameAs<nmea::Gsa>},
    {"GSV", referenceGsv, sameAs<nmea::Gsv>}, {"VTG", referenceVtg, sameAs<nmea::Vtg>},
    {"ZDA", referenceZda, sameAs<nmea::Zda>}, {"GNS", referenceGns, sameAs<nmea::Gns>},
};

// Null for a type without a row here. The pointer leads into a constant table and stays valid for
// the whole run.
inline const DecoderPair* decoderOf(std::string_view type) {
  for (const DecoderPair& d : kDecoders) {
    if (d.type == type) return &d;
  }
  return nullptr;
}

// Decodes fields (views that outlive the call) with the type's built-in decoder and with its
// reference; empty when the two agree, else what differs.
inline std::string difference(const DecoderPair& d, const std::vector<std::string_view>& fields) {
  nmea::Sentence s;
  s.talker = "GP";
  s.type = d.type;
  for (std::string_view f : fields) s.fields.push_back(f);
  // Each decoder gets a reader and a value of its own: a reader keeps its first error, so a shared
  // one would carry the failure of one decode into the other.
  nmea::FieldReader fastReader(s.talker, s.type, s.fields);
  nmea::Decoded fastValue;
  // The entry is used directly, so d.type has to be one of the built-in types.
  nmea::findType(d.type, '$')->decode(fastReader, s, fastValue);
  nmea::FieldReader checkedReader(s.talker, s.type, s.fields);
  nmea::Decoded checkedValue;
  d.reference(checkedReader, s, checkedValue);
  // When just one side failed, only that side's error() is read, as the other has none to give.
  if (fastReader.failed() != checkedReader.failed()) {
    return checkedReader.failed() ? "accepted, where the reference fails with " +
                                        checkedReader.result().error().message
                                  : "refused with " + fastReader.result().error().message +
                                        ", where the reference accepts";
  }
  // Records are compared only when both sides accepted. After a failure they may be half filled,
  // and only the errors count.
  if (!checkedReader.failed()) {
    return d.sameValue(fastValue, checkedValue) ? "" : "another record";
  }
  const navtap::Error& a = fastReader.result().error();
  const navtap::Error& b = checkedReader.result().error();
  const bool sameError =
      a.message == b.message && a.kind == b.kind && a.details.prefix == b.details.prefix &&
      a.details.field == b.details.field && a.details.description == b.details.description &&
      a.details.reason == b.details.reason && a.details.text == b.details.text;
  // The text shows the messages alone, so when just the kind or a detail differs, both messages in
  // it read the same.
  return sameError ? "" : "error " + a.message + ", where the reference gives " + b.message;
}

// The data fields of body, the text between the address field's comma and the '*': cut at every
// comma.
inline std::vector<std::string_view> fieldsOf(std::string_view body) {
  // The fields are views into body, so the characters behind body must outlive the result.
  std::vector<std::string_view> fields;
  for (std::size_t comma; (comma = body.find(',')) != std::string_view::npos;) {
    fields.push_back(body.substr(0, comma));
    body.remove_prefix(comma + 1);
  }
  // The piece after the last comma is added even when empty, so n commas give n + 1 fields: "A,,B"
  // gives A, an empty field and B, and an empty body gives one empty field.
  fields.push_back(body);
  return fields;
}

}  // namespace test::reference_decodes
