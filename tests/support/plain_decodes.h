// The built-in decoders that read the plain forms first (nmea/plain_fields.h), each beside its
// decode through the FieldReader alone, and a comparison of the two on one sentence's fields:
// the same record member by member (doubles bit for bit, views by their place in the line), or
// the same error in every part. For tests/plain_fields_test.cpp and fuzz/fuzz_fields.cpp; no
// GoogleTest here.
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
#include "nmea/gnss_decoders.h"
#include "nmea/gnss_layouts.h"
#include "nmea/layout.h"
#include "nmea/position_decoders.h"
#include "nmea/position_layouts.h"

namespace test::plain_decodes {

namespace nmea = navtap::nmea;

// The members of each record, for a comparison member by member.
inline auto members(const nmea::Gga& r) {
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
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
inline bool same(std::string_view a, std::string_view b) { return a.data() == b.data() && a == b; }
template <class T>
bool same(const T& a, const T& b);
template <class... M>
bool sameMembers(const std::tuple<M...>& a, const std::tuple<M...>& b) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (same(std::get<I>(a), std::get<I>(b)) && ...);
  }
  (std::index_sequence_for<M...>{});
}
template <class T>
bool same(const T& a, const T& b) {
  if constexpr (requires { members(a); }) {
    return sameMembers(members(a), members(b));
  } else if constexpr (requires {
                         a.has_value();
                         *a;
                       }) {
    return a.has_value() == b.has_value() && (!a || same(*a, *b));
  } else if constexpr (requires {
                         a.size();
                         a[0];
                       }) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!same(a[i], b[i])) return false;
    }
    return true;
  } else {
    return a == b;
  }
}

using Decoder = void (*)(nmea::FieldReader&, const nmea::Sentence&, nmea::Decoded&);

struct DecoderPair {
  std::string_view type;
  Decoder fast;     // the plain forms first
  Decoder checked;  // the reader alone
  bool (*sameValue)(const nmea::Decoded&, const nmea::Decoded&);
};

template <class R>
bool sameAs(const nmea::Decoded& a, const nmea::Decoded& b) {
  const R* x = std::get_if<R>(&a);
  const R* y = std::get_if<R>(&b);
  return x != nullptr && y != nullptr && same(*x, *y);
}

inline constexpr DecoderPair kDecoders[] = {
    {"GGA", nmea::layout::decode<nmea::Gga, nmea::layout::kGga>,
     nmea::layout::decodeChecked<nmea::Gga, nmea::layout::kGga>, sameAs<nmea::Gga>},
    {"GLL", nmea::layout::decode<nmea::Gll, nmea::layout::kGll>,
     nmea::layout::decodeChecked<nmea::Gll, nmea::layout::kGll>, sameAs<nmea::Gll>},
    {"RMC", nmea::decodeRmc, nmea::decodeRmcChecked, sameAs<nmea::Rmc>},
    {"GSA", nmea::decodeGsa, nmea::decodeGsaChecked, sameAs<nmea::Gsa>},
    {"GSV", nmea::decodeGsv, nmea::decodeGsvChecked, sameAs<nmea::Gsv>},
    {"VTG", nmea::layout::decode<nmea::Vtg, nmea::layout::kVtg>,
     nmea::layout::decodeChecked<nmea::Vtg, nmea::layout::kVtg>, sameAs<nmea::Vtg>},
    {"ZDA", nmea::layout::decode<nmea::Zda, nmea::layout::kZda>,
     nmea::layout::decodeChecked<nmea::Zda, nmea::layout::kZda>, sameAs<nmea::Zda>},
    {"GNS", nmea::layout::decode<nmea::Gns, nmea::layout::kGns>,
     nmea::layout::decodeChecked<nmea::Gns, nmea::layout::kGns>, sameAs<nmea::Gns>},
};

inline const DecoderPair* decoderOf(std::string_view type) {
  for (const DecoderPair& d : kDecoders) {
    if (d.type == type) return &d;
  }
  return nullptr;
}

// Decodes fields (views that outlive the call) both ways; empty when the two agree, else what
// differs.
inline std::string difference(const DecoderPair& d, const std::vector<std::string_view>& fields) {
  nmea::Sentence s;
  s.talker = "GP";
  s.type = d.type;
  for (std::string_view f : fields) s.fields.push_back(f);
  nmea::FieldReader fastReader(s.talker, s.type, s.fields);
  nmea::Decoded fastValue;
  d.fast(fastReader, s, fastValue);
  nmea::FieldReader checkedReader(s.talker, s.type, s.fields);
  nmea::Decoded checkedValue;
  d.checked(checkedReader, s, checkedValue);
  if (fastReader.failed() != checkedReader.failed()) {
    return checkedReader.failed() ? "accepted, where the checked decode fails with " +
                                        checkedReader.result().error().message
                                  : "refused with " + fastReader.result().error().message +
                                        ", where the checked decode accepts";
  }
  if (!checkedReader.failed()) {
    return d.sameValue(fastValue, checkedValue) ? "" : "another record";
  }
  const navtap::Error& a = fastReader.result().error();
  const navtap::Error& b = checkedReader.result().error();
  const bool sameError =
      a.message == b.message && a.kind == b.kind && a.details.prefix == b.details.prefix &&
      a.details.field == b.details.field && a.details.description == b.details.description &&
      a.details.reason == b.details.reason && a.details.text == b.details.text;
  return sameError ? "" : "error " + a.message + ", where the checked decode gives " + b.message;
}

// The data fields of body, the text between the address field's comma and the '*': cut at every
// comma.
inline std::vector<std::string_view> fieldsOf(std::string_view body) {
  std::vector<std::string_view> fields;
  for (std::size_t comma; (comma = body.find(',')) != std::string_view::npos;) {
    fields.push_back(body.substr(0, comma));
    body.remove_prefix(comma + 1);
  }
  fields.push_back(body);
  return fields;
}

}  // namespace test::plain_decodes
