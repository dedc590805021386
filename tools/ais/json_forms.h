// The forms in which gpsd writes the members of its AIS reports, one function each, chosen by a
// record's member table (json_writer.cpp). Each form takes the record's member as a template
// argument, so that a table row is a name and a form: {"speed", speedTenths<&R::speedRaw>}.
// Scaled, a form writes gpsd's converted value; unscaled (-u), the number as sent,
// as gpsd's -u does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "navtap/ais/messages.h"
#include "navtap/ais/messages_binary.h"
#include "navtap/ais/messages_control.h"
#include "tools/ais/json_buffer.h"

namespace navtap::ais_tool {

enum class Scale : std::uint8_t { kScaled, kUnscaled };

template <class Record>
struct Member {
  using Write = void (*)(JsonBuffer&, const Record&, Scale);
  using When = bool (*)(const Record&);
  // gpsd writes some members in another place when scaled (type 21's position): a row may be
  // for one scale only.
  enum class Only : std::uint8_t { kBoth, kScaled, kUnscaled };
  JsonName name;
  Write write;
  Only only = Only::kBoth;
  // Written only when this says so (type 24's dimensions, or its mothership's MMSI).
  When when = nullptr;
};

namespace forms {

template <class T>
struct MemberPointer;
template <class R, class V>
struct MemberPointer<V R::*> {
  using Record = R;
};
template <auto M>
using RecordOf = typename MemberPointer<decltype(M)>::Record;

// A number, a true/false, a number for a true/false (gpsd's "dte":0), as sent in both scales.
template <auto M>
void integer(JsonBuffer& out, const RecordOf<M>& r, Scale) {
  out.integer(static_cast<std::int64_t>(r.*M));
}
template <auto M>
void boolean(JsonBuffer& out, const RecordOf<M>& r, Scale) {
  out.boolean(r.*M);
}
template <auto M>
void flagNumber(JsonBuffer& out, const RecordOf<M>& r, Scale) {
  out.integer(r.*M ? 1 : 0);
}

// 6-bit text without its '@' padding and trailing spaces.
template <auto M>
void text(JsonBuffer& out, const RecordOf<M>& r, Scale) {
  out.string((r.*M).text());
}

// A code's text from gpsd's table, in both scales (status_text, shiptype_text ...).
template <auto M, auto Name>
void codeText(JsonBuffer& out, const RecordOf<M>& r, Scale) {
  out.string(Name(r.*M));
}
// The code's text scaled, its number unscaled (type 27's status, FI 31's tendencies).
template <auto M, auto Name>
void codeOrText(JsonBuffer& out, const RecordOf<M>& r, Scale scale) {
  if (scale == Scale::kUnscaled) return out.integer(r.*M);
  out.string(Name(r.*M));
}

// (raw + offset) / divisor with that many decimals; its not-available value is written as the
// arithmetic gives it (course 3600: 360.0, latitude 91°: 91.000000), as gpsd does.
template <auto M, int Divisor, int Decimals, int Offset = 0>
void scaled(JsonBuffer& out, const RecordOf<M>& r, Scale scale) {
  static_assert(Divisor > 0 && Decimals >= 0 && Decimals <= 6, "what JsonBuffer::ratio writes");
  if (scale == Scale::kUnscaled) return out.integer(r.*M);
  out.ratio(static_cast<std::int64_t>(r.*M) + Offset, Divisor, Decimals);
}
template <auto M>
void tenths(JsonBuffer& out, const RecordOf<M>& r, Scale scale) {
  scaled<M, 10, 1>(out, r, scale);
}
// Positions in 1/10,000 minute (types 1-4, 9, 11, 18, 19, 21) and 1/10 minute (types 17, 27).
template <auto M>
void position(JsonBuffer& out, const RecordOf<M>& r, Scale scale) {
  scaled<M, 600'000, 6>(out, r, scale);
}
template <auto M>
void longRangePosition(JsonBuffer& out, const RecordOf<M>& r, Scale scale) {
  scaled<M, 600, 1>(out, r, scale);
}

// Positions in 1/10 minute written as strings when scaled ("ne_lon":"-73.500000"), as gpsd
// writes types 22 and 23's corners; numbers unscaled.
template <auto M>
void quotedPosition(JsonBuffer& out, const RecordOf<M>& r, Scale scale) {
  if (scale == Scale::kUnscaled) return out.integer(r.*M);
  out.quotedFixed(static_cast<double>(r.*M) / 600, 6);
}
// DAC 1 FI 31's positions, 1/1,000 minute.
template <auto M>
void meteoPosition(JsonBuffer& out, const RecordOf<M>& r, Scale scale) {
  scaled<M, 60'000, 4>(out, r, scale);
}

// A member of entry I of a record's array of entries (type 7's "mmsi2", type 20's "offset3").
template <auto Entries, std::size_t I, auto Field>
void entry(JsonBuffer& out, const RecordOf<Entries>& r, Scale) {
  out.integer(static_cast<std::int64_t>((r.*Entries)[I].*Field));
}
// An optional number, 0 when empty (type 22's destinations).
template <auto M>
void integerOrZero(JsonBuffer& out, const RecordOf<M>& r, Scale) {
  out.integer(static_cast<std::int64_t>((r.*M).value_or(0)));
}
// Data kept as bits, as gpsd writes it in both scales: "<bits>:<hex>", the bytes that hold
// them, lower case.
template <auto M>
void bits(JsonBuffer& out, const RecordOf<M>& r, Scale) {
  out.bitsAndHex((r.*M).bits, (r.*M).view());
}

// Where gpsd marks a value: scaled, the not-available raw value is "nan" and the one that means
// "that much or more" is the word given ("fast", "high"); other values as scaled<> writes them.
inline constexpr std::string_view kFast = "fast", kHigh = "high";
template <auto M, int Divisor, int Decimals, int NotAvailable, int AtLeast,
          const std::string_view* AtLeastWord>
void marked(JsonBuffer& out, const RecordOf<M>& r, Scale scale) {
  if (scale == Scale::kScaled && r.*M == NotAvailable) return out.literal("\"nan\"");
  if (scale == Scale::kScaled && r.*M == AtLeast) return out.string(*AtLeastWord);
  scaled<M, Divisor, Decimals>(out, r, scale);
}
// Types 1-3's speed over ground, 1/10 knot: 1023 "nan", 1022 "fast". (gpsd marks neither for
// types 18 and 19.)
template <auto M>
void speedTenths(JsonBuffer& out, const RecordOf<M>& r, Scale scale) {
  marked<M, 10, 1, 1023, 1022, &kFast>(out, r, scale);
}

// Types 1-3's rate of turn: the indicator unscaled; scaled, the rate in degrees a minute to
// the nearest whole one, or "nan", "fastright", "fastleft".
void rateOfTurn(JsonBuffer& out, const navtap::ais::PositionReport& r, Scale scale);
// Types 4 and 11's time, "2007-05-14T19:57:39Z", with the numbers as sent (24:60:60 and zeros
// when not available), in both scales.
void timestamp(JsonBuffer& out, const navtap::ais::BaseStationReport& r, Scale);
// Type 5's estimated arrival, "05-15T14:00Z", likewise.
void eta(JsonBuffer& out, const navtap::ais::StaticVoyageData& r, Scale);
// Type 21's name with its extension.
void aidName(JsonBuffer& out, const navtap::ais::AidToNavigationReport& r, Scale);
// Type 24 part B's vendor id as gpsd writes it: seven characters, the three of the vendor and
// four more made of the unit model and serial number's bits.
void vendorId(JsonBuffer& out, const navtap::ais::StaticDataPartB& r, Scale);
// DAC 1 FI 31's time, "29T23:24Z": day, hour and minute as sent, in both scales.
void meteoTimestamp(JsonBuffer& out, const navtap::ais::MeteoHydroData& r, Scale);
// Types 25 and 26's application identifier, gpsd's "app_id": the DAC and FI as one 16-bit
// number, 0 when not structured.
void applicationId(JsonBuffer& out, const navtap::ais::SlotBinaryMessage& r, Scale);
// A constant text (type 24's part, "A" or "B").
template <const std::string_view* Text, class Record>
void constant(JsonBuffer& out, const Record&, Scale) {
  out.string(*Text);
}

}  // namespace forms
}  // namespace navtap::ais_tool
