// The layout of each message type the decoder reads: one table of bit fields a type (or family
// of types sharing one), with the rows that several types share made by the helpers at the top.
// Offsets and widths are in bits from the start of the message.
#pragma once

#include <cstdint>

#include "navtap/ais/decode.h"
#include "nmea/ais/bit_field.h"

namespace navtap::ais::detail {

// The short kind names keep each row on one line. A row gives name, offset, width, kind and the
// raw member; a measured one adds the scaled member, the scale, the raw value sent for "not
// available" and the largest valid raw magnitude.
inline constexpr FieldKind U = FieldKind::kUnsigned;
// Needed wherever a value can be negative: 28 bits all set are -1 read as signed, but 268,435,455
// read as unsigned.
inline constexpr FieldKind S = FieldKind::kSigned;
// AIS text takes 6 bits a character, so text widths are multiples of 6: 120 bits hold 20
// characters, 42 hold 7.
inline constexpr FieldKind T = FieldKind::kText;

// Positions in 1/10,000 minute: 181° and 91° are sent for "not available".
template <auto Raw, auto Value>
constexpr BitField<decltype(recordOf(Raw))> longitudeAt(std::uint16_t offset) {
  // One degree is 600,000 units, so raw -73,500,000 is -122.5°. The limits are raw values too, and
  // 181 * 600,000 = 108,600,000 still fits 28 signed bits.
  return {"longitude",   offset,        28,           S, to<Raw>, to<Value>,
          1.0 / 600'000, 181 * 600'000, 180 * 600'000};
}
// The record type is deduced from the Raw member pointer, so one helper serves every record that
// keeps a raw and a scaled member.
template <auto Raw, auto Value>
constexpr BitField<decltype(recordOf(Raw))> latitudeAt(std::uint16_t offset) {
  // One bit narrower than longitude: 91 * 600,000 = 54,600,000 fits 27 signed bits, whose largest
  // value is 67,108,863.
  return {"latitude", offset, 27, S, to<Raw>, to<Value>, 1.0 / 600'000, 91 * 600'000, 90 * 600'000};
}
// Speed in 1/10 knot, 1023 not available; course in 1/10 degree, 3600 not available; heading in
// degrees, 511 not available.
template <auto Raw, auto Value>
constexpr BitField<decltype(recordOf(Raw))> speedAt(std::uint16_t offset) {
  // Raw 123 is 12.3 knots; the largest valid raw value, 1022, is 102.2.
  return {"speed over ground", offset, 10, U, to<Raw>, to<Value>, 0.1, 1023, 1022};
}
// Only the offset is a parameter: width, scale and limits are the same wherever the row is used,
// so a change here reaches every table that calls it.
template <auto Raw, auto Value>
constexpr BitField<decltype(recordOf(Raw))> courseAt(std::uint16_t offset) {
  // Twelve bits reach 4095, so raw 3601 to 4095 are neither a course nor the "not available"
  // value; the limit of 3599 (359.9°) marks them out of range.
  return {"course over ground", offset, 12, U, to<Raw>, to<Value>, 0.1, 3600, 3599};
}
// Not every report with a course has a heading: the type 9 table uses courseAt without this one.
template <auto Raw, auto Value>
constexpr BitField<decltype(recordOf(Raw))> headingAt(std::uint16_t offset) {
  // Whole degrees, hence a scale of 1. Raw 360 to 510 fit the 9 bits but lie above the limit of
  // 359.
  return {"true heading", offset, 9, U, to<Raw>, to<Value>, 1, 511, 359};
}

// These rows end at bit 38, the length decode() checks before walking them as a fixed part. A row
// reaching further would need kHeaderBits raised with it. The type read here then selects the
// layout for the rest.
inline constexpr BitField<Header> kHeader[] = {
    {"message type", 0, 6, U, to<&Header::type>},
    {"repeat indicator", 6, 2, U, to<&Header::repeat>},
    {"mmsi", 8, 30, U, to<&Header::mmsi>},
};

using P = PositionReport;
// Shared by types 1, 2 and 3. The last row ends at 149 + 19 = 168, exactly the fixed length
// decode() demands, so all rows are read without a length check. Bits 145 to 147 have no row. Rate
// of turn has its own kind because its scale is not linear.
inline constexpr BitField<P> kPositionReport[] = {
    {"navigational status", 38, 4, U, to<&P::navigationalStatus>},
    {"rate of turn", 42, 8, FieldKind::kRateOfTurn, to<&P::rateOfTurnRaw>, to<&P::rateOfTurn>},
    speedAt<&P::speedRaw, &P::speed>(50),
    {"position accuracy", 60, 1, U, to<&P::positionAccuracy>},
    longitudeAt<&P::longitudeRaw, &P::longitude>(61),
    latitudeAt<&P::latitudeRaw, &P::latitude>(89),
    courseAt<&P::courseRaw, &P::course>(116),
    headingAt<&P::headingRaw, &P::heading>(128),
    {"time stamp", 137, 6, U, to<&P::second>},
    {"manoeuvre indicator", 143, 2, U, to<&P::manoeuvre>},
    {"raim", 148, 1, U, to<&P::raim>},
    {"radio status", 149, 19, U, to<&P::radioStatus>},
};

using B = BaseStationReport;
// Shared by types 4 and 11. The position starts at 79, not 61 as in a position report, since date
// and time come first. Bits 138 to 147 have no row.
inline constexpr BitField<B> kBaseStationReport[] = {
    {"year", 38, 14, U, to<&B::year>},
    {"month", 52, 4, U, to<&B::month>},
    {"day", 56, 5, U, to<&B::day>},
    {"hour", 61, 5, U, to<&B::hour>},
    {"minute", 66, 6, U, to<&B::minute>},
    {"second", 72, 6, U, to<&B::second>},
    {"position accuracy", 78, 1, U, to<&B::positionAccuracy>},
    longitudeAt<&B::longitudeRaw, &B::longitude>(79),
    latitudeAt<&B::latitudeRaw, &B::latitude>(107),
    {"type of epfd", 134, 4, U, to<&B::epfd>},
    {"raim", 148, 1, U, to<&B::raim>},
    {"radio status", 149, 19, U, to<&B::radioStatus>},
};

using V = StaticVoyageData;
// Type 5 is accepted from 420 bits, though the destination ends at 422 and dte is bit 422. These
// two rows can therefore run past the end of a message, and must stay outside the fixed part.
// Draught has 0 as its "not available" value; raw 74 is 7.4 metres.
inline constexpr BitField<V> kStaticVoyageData[] = {
    {"ais version", 38, 2, U, to<&V::aisVersion>},
    {"imo number", 40, 30, U, to<&V::imo>},
    {"call sign", 70, 42, T, to<&V::callSign>},
    {"name", 112, 120, T, to<&V::name>},
    {"ship type", 232, 8, U, to<&V::shipType>},
    {"to bow", 240, 9, U, to<&V::toBow>},
    {"to stern", 249, 9, U, to<&V::toStern>},
    {"to port", 258, 6, U, to<&V::toPort>},
    {"to starboard", 264, 6, U, to<&V::toStarboard>},
    {"type of epfd", 270, 4, U, to<&V::epfd>},
    {"eta month", 274, 4, U, to<&V::etaMonth>},
    {"eta day", 278, 5, U, to<&V::etaDay>},
    {"eta hour", 283, 5, U, to<&V::etaHour>},
    {"eta minute", 288, 6, U, to<&V::etaMinute>},
    {"draught", 294, 8, U, to<&V::draughtRaw>, to<&V::draught>, 0.1, 0},
    {"destination", 302, 120, T, to<&V::destination>},
    {"dte", 422, 1, U, to<&V::dteNotReady>},
};

using C = ClassBPositionReport;
// From bit 38 to 168 the rows leave no gap, so widening one moves all that follow.
inline constexpr BitField<C> kClassBPositionReport[] = {
    {"regional reserved", 38, 8, U, to<&C::reserved>},
    speedAt<&C::speedRaw, &C::speed>(46),
    {"position accuracy", 56, 1, U, to<&C::positionAccuracy>},
    longitudeAt<&C::longitudeRaw, &C::longitude>(57),
    latitudeAt<&C::latitudeRaw, &C::latitude>(85),
    courseAt<&C::courseRaw, &C::course>(112),
    headingAt<&C::headingRaw, &C::heading>(124),
    {"time stamp", 133, 6, U, to<&C::second>},
    {"regional", 139, 2, U, to<&C::regional>},
    {"cs unit", 141, 1, U, to<&C::carrierSense>},
    {"display flag", 142, 1, U, to<&C::hasDisplay>},
    {"dsc flag", 143, 1, U, to<&C::hasDsc>},
    {"band flag", 144, 1, U, to<&C::wholeMarineBand>},
    {"message 22 flag", 145, 1, U, to<&C::acceptsMessage22>},
    {"assigned", 146, 1, U, to<&C::assigned>},
    {"raim", 147, 1, U, to<&C::raim>},
    {"radio status", 148, 20, U, to<&C::radioStatus>},
};

using E = ExtendedClassBReport;
// Offsets match the type 18 table up to bit 139, where the regional field is 4 bits wide instead
// of 2 and the rows part ways. The last row ends at 308 of the 312 bits required.
inline constexpr BitField<E> kExtendedClassBReport[] = {
    {"regional reserved", 38, 8, U, to<&E::reserved>},
    speedAt<&E::speedRaw, &E::speed>(46),
    {"position accuracy", 56, 1, U, to<&E::positionAccuracy>},
    longitudeAt<&E::longitudeRaw, &E::longitude>(57),
    latitudeAt<&E::latitudeRaw, &E::latitude>(85),
    courseAt<&E::courseRaw, &E::course>(112),
    headingAt<&E::headingRaw, &E::heading>(124),
    {"time stamp", 133, 6, U, to<&E::second>},
    {"regional", 139, 4, U, to<&E::regional>},
    {"name", 143, 120, T, to<&E::name>},
    {"ship type", 263, 8, U, to<&E::shipType>},
    {"to bow", 271, 9, U, to<&E::toBow>},
    {"to stern", 280, 9, U, to<&E::toStern>},
    {"to port", 289, 6, U, to<&E::toPort>},
    {"to starboard", 295, 6, U, to<&E::toStarboard>},
    {"type of epfd", 301, 4, U, to<&E::epfd>},
    {"raim", 305, 1, U, to<&E::raim>},
    {"dte", 306, 1, U, to<&E::dteNotReady>},
    {"assigned", 307, 1, U, to<&E::assigned>},
};

// Bits 38 and 39 hold the part number, which decodeStaticData() reads to choose this table, so
// they have no row. The name ends at 160, the shortest part A accepted; a length of 168 counts no
// extra bits.
inline constexpr BitField<StaticDataPartA> kStaticDataPartA[] = {
    {"name", 40, 120, T, to<&StaticDataPartA::name>},
};

using D = StaticDataPartB;
// Holds what both kinds of part B share and ends at bit 132, where one of the next two tables goes
// on. decodeAs() walks both tables into one record, so they must target the same type.
inline constexpr BitField<D> kStaticDataPartB[] = {
    {"ship type", 40, 8, U, to<&D::shipType>},
    {"vendor id", 48, 18, T, to<&D::vendorId>},
    {"unit model code", 66, 4, U, to<&D::unitModel>},
    {"serial number", 70, 20, U, to<&D::serialNumber>},
    {"call sign", 90, 42, T, to<&D::callSign>},
};
// The bits after the call sign: an auxiliary craft's mothership, or any other ship's size.
inline constexpr BitField<D> kPartBMothership[] = {
    {"mothership mmsi", 132, 30, U, to<&D::mothershipMmsi>},
};
// Reads the same 30 bits, 132 to 161, as the mothership's MMSI, so only one of the two tables may
// be walked for a message. An MMSI such as 982345678 selects the other one.
inline constexpr BitField<D> kPartBDimensions[] = {
    {"to bow", 132, 9, U, to<&D::toBow>},
    {"to stern", 141, 9, U, to<&D::toStern>},
    {"to port", 150, 6, U, to<&D::toPort>},
    {"to starboard", 156, 6, U, to<&D::toStarboard>},
};

using A = AidToNavigationReport;
// Rows up to bit 270 lie in the 272 bits that are required. The name extension starts right after
// them and may be absent or cut short: a message of 302 bits has 30 bits of it, 5 characters. All
// 84 bits hold 14.
inline constexpr BitField<A> kAidToNavigationReport[] = {
    {"aid type", 38, 5, U, to<&A::aidType>},
    {"name", 43, 120, T, to<&A::name>},
    {"position accuracy", 163, 1, U, to<&A::positionAccuracy>},
    longitudeAt<&A::longitudeRaw, &A::longitude>(164),
    latitudeAt<&A::latitudeRaw, &A::latitude>(192),
    {"to bow", 219, 9, U, to<&A::toBow>},
    {"to stern", 228, 9, U, to<&A::toStern>},
    {"to port", 237, 6, U, to<&A::toPort>},
    {"to starboard", 243, 6, U, to<&A::toStarboard>},
    {"type of epfd", 249, 4, U, to<&A::epfd>},
    {"time stamp", 253, 6, U, to<&A::second>},
    {"off position", 259, 1, U, to<&A::offPosition>},
    {"regional", 260, 8, U, to<&A::regional>},
    {"raim", 268, 1, U, to<&A::raim>},
    {"virtual aid", 269, 1, U, to<&A::virtualAid>},
    {"assigned", 270, 1, U, to<&A::assigned>},
    {"name extension", 272, 84, T, to<&A::nameExtension>},
};

// Positions in 1/10 minute; speed in knots (63 not available), course in degrees (511).
using L = LongRangeReport;
// The shared position, speed and course helpers don't fit here, as widths and scales differ. One
// degree is 600 units, so raw 73,500 is 122.5°, and 181 * 600 = 108,600 fits 18 signed bits.
inline constexpr BitField<L> kLongRangeReport[] = {
    {"position accuracy", 38, 1, U, to<&L::positionAccuracy>},
    {"raim", 39, 1, U, to<&L::raim>},
    {"navigational status", 40, 4, U, to<&L::navigationalStatus>},
    {"longitude", 44, 18, S, to<&L::longitudeRaw>, to<&L::longitude>, 1.0 / 600, 181 * 600,
     180 * 600},
    {"latitude", 62, 17, S, to<&L::latitudeRaw>, to<&L::latitude>, 1.0 / 600, 91 * 600, 90 * 600},
    {"speed over ground", 79, 6, U, to<&L::speedRaw>, to<&L::speed>, 1, 63, 62},
    {"course over ground", 85, 9, U, to<&L::courseRaw>, to<&L::course>, 1, 511, 359},
    {"gnss position status", 94, 1, U, to<&L::notCurrentGnss>},
};

// Altitude in metres (4095 not available); speed in knots (1023).
using R9 = SarAircraftReport;
// Speed is in whole knots, so speedAt() would give a tenth of it: raw 150 is 150 knots here, not
// 15. Without a heading, the time stamp follows the course at bit 128.
inline constexpr BitField<R9> kSarAircraftReport[] = {
    {"altitude", 38, 12, U, to<&R9::altitudeRaw>, to<&R9::altitude>, 1, 4095, 4094},
    {"speed over ground", 50, 10, U, to<&R9::speedRaw>, to<&R9::speed>, 1, 1023, 1022},
    {"position accuracy", 60, 1, U, to<&R9::positionAccuracy>},
    longitudeAt<&R9::longitudeRaw, &R9::longitude>(61),
    latitudeAt<&R9::latitudeRaw, &R9::latitude>(89),
    courseAt<&R9::courseRaw, &R9::course>(116),
    {"time stamp", 128, 6, U, to<&R9::second>},
    {"regional", 134, 8, U, to<&R9::regional>},
    {"dte", 142, 1, U, to<&R9::dteNotReady>},
    {"assigned", 146, 1, U, to<&R9::assigned>},
    {"raim", 147, 1, U, to<&R9::raim>},
    {"radio status", 148, 20, U, to<&R9::radioStatus>},
};

// Bits 38, 39, 70 and 71 have no row, but the message must still have all 72 bits.
inline constexpr BitField<UtcInquiry> kUtcInquiry[] = {
    {"destination mmsi", 40, 30, U, to<&UtcInquiry::destinationMmsi>},
};

}  // namespace navtap::ais::detail
