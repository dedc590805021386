/*
 * Writes one decoded AIS message as a line of JSON in a JsonBuffer. writeMessage visits the
 * message's variant, writes the members that come from the header, then walks the table of the
 * record it holds, where each row pairs a name with a function that writes the value. kTable links
 * a record type to its rows at build time, and writeAfter adds what the message tables leave out:
 * type 8's decoded application and type 26's radio status. The buffer is the only state carried
 * along, and flushing it is left to the caller.
 */
#include "tools/ais/json_writer.h"

#include <array>
#include <span>
#include <type_traits>
#include <variant>

#include "tools/ais/gpsd_texts.h"
#include "tools/ais/gpsd_texts_binary.h"

namespace navtap::ais_tool {
namespace {

using namespace forms;
namespace ais = navtap::ais;

// Only is an enum nested in each record's own Member, so Only<A>::kScaled and Only<NB>::kScaled
// are of different types. The alias spares the tables and writeMembers the typename.
template <class R>
using Only = typename Member<R>::Only;

// Each record's table, one row a member, in gpsd's order; writeMessage refuses to build for a
// message record without one.
template <class R>
constexpr std::span<const Member<R>> kTable{};

// clang-format off

// Types 1, 2 and 3.
using P = ais::PositionReport;
// Row order is output order. A row needs only a name and a form: by default it is written in both
// scales and without a condition. rateOfTurn is named directly, not as a template on one field,
// because it reads two: the raw indicator and the converted rate.
constexpr Member<P> kPositionReport[] = {
    {"status", integer<&P::navigationalStatus>},
    {"status_text", codeText<&P::navigationalStatus, navigationalStatusText>},
    {"turn", rateOfTurn},
    {"speed", speedTenths<&P::speedRaw>},
    {"accuracy", boolean<&P::positionAccuracy>},
    {"lon", position<&P::longitudeRaw>},
    {"lat", position<&P::latitudeRaw>},
    {"course", tenths<&P::courseRaw>},
    {"heading", integer<&P::headingRaw>},
    {"second", integer<&P::second>},
    {"maneuver", integer<&P::manoeuvre>},
    {"raim", boolean<&P::raim>},
    {"radio", integer<&P::radioStatus>},
};
// The specialisation has to stand after its array and before writeMessage first uses kTable<P>, as
// C++ requires. The span takes its length from the array, so adding a row needs no count changed.
template <>
constexpr std::span<const Member<P>> kTable<P> = kPositionReport;

// Types 4 and 11.
using B = ais::BaseStationReport;
// Scaled, a longitudeRaw of -44100000 is divided by 600,000 and written -73.500000; unscaled, it
// goes out as the raw integer. The timestamp and epfd_text are the same in both scales.
constexpr Member<B> kBaseStationReport[] = {
    {"timestamp", timestamp},
    {"accuracy", boolean<&B::positionAccuracy>},
    {"lon", position<&B::longitudeRaw>},
    {"lat", position<&B::latitudeRaw>},
    {"epfd", integer<&B::epfd>},
    {"epfd_text", codeText<&B::epfd, epfdText>},
    {"raim", boolean<&B::raim>},
    {"radio", integer<&B::radioStatus>},
};
template <>
constexpr std::span<const Member<B>> kTable<B> = kBaseStationReport;

// Type 5.
using V = ais::StaticVoyageData;
// Only draught changes with the scale here: a raw 55 is written 5.5 scaled and 55 unscaled. The
// two code texts stand beside their numbers in both.
constexpr Member<V> kStaticVoyageData[] = {
    {"imo", integer<&V::imo>},
    {"ais_version", integer<&V::aisVersion>},
    {"callsign", text<&V::callSign>},
    {"shipname", text<&V::name>},
    {"shiptype", integer<&V::shipType>},
    {"shiptype_text", codeText<&V::shipType, shipTypeText>},
    {"to_bow", integer<&V::toBow>},
    {"to_stern", integer<&V::toStern>},
    {"to_port", integer<&V::toPort>},
    {"to_starboard", integer<&V::toStarboard>},
    {"epfd", integer<&V::epfd>},
    {"epfd_text", codeText<&V::epfd, epfdText>},
    {"eta", eta},
    {"draught", tenths<&V::draughtRaw>},
    {"destination", text<&V::destination>},
    {"dte", flagNumber<&V::dteNotReady>},
};
template <>
constexpr std::span<const Member<V>> kTable<V> = kStaticVoyageData;

// Type 9: altitude in metres (4095 "nan", 4094 "high") and speed in knots (1023 "nan", 1022
// "fast"), whole.
using S = ais::SarAircraftReport;
// Divisor 1 with 0 decimals leaves an ordinary altitude or speed as it is, so for these two rows
// the scale matters only at the marked values: altitude 4094 is "high" scaled and 4094 unscaled.
constexpr Member<S> kSarAircraftReport[] = {
    {"alt", marked<&S::altitudeRaw, 1, 0, 4095, 4094, &kHigh>},
    {"speed", marked<&S::speedRaw, 1, 0, 1023, 1022, &kFast>},
    {"accuracy", boolean<&S::positionAccuracy>},
    {"lon", position<&S::longitudeRaw>},
    {"lat", position<&S::latitudeRaw>},
    {"course", tenths<&S::courseRaw>},
    {"second", integer<&S::second>},
    {"regional", integer<&S::regional>},
    {"dte", flagNumber<&S::dteNotReady>},
    {"raim", boolean<&S::raim>},
    {"radio", integer<&S::radioStatus>},
};
template <>
constexpr std::span<const Member<S>> kTable<S> = kSarAircraftReport;

// Type 10.
using U = ais::UtcInquiry;
constexpr Member<U> kUtcInquiry[] = {
    {"dest_mmsi", integer<&U::destinationMmsi>},
};
template <>
constexpr std::span<const Member<U>> kTable<U> = kUtcInquiry;

// Type 18; gpsd writes no "assigned".
using C = ais::ClassBPositionReport;
// The speed uses tenths and not speedTenths, so a raw 1023 comes out as 102.3 when scaled, not as
// "nan". Sharing the form of types 1 to 3 would change the output.
constexpr Member<C> kClassBPositionReport[] = {
    {"reserved", integer<&C::reserved>},
    {"speed", tenths<&C::speedRaw>},
    {"accuracy", boolean<&C::positionAccuracy>},
    {"lon", position<&C::longitudeRaw>},
    {"lat", position<&C::latitudeRaw>},
    {"course", tenths<&C::courseRaw>},
    {"heading", integer<&C::headingRaw>},
    {"second", integer<&C::second>},
    {"regional", integer<&C::regional>},
    {"cs", boolean<&C::carrierSense>},
    {"display", boolean<&C::hasDisplay>},
    {"dsc", boolean<&C::hasDsc>},
    {"band", boolean<&C::wholeMarineBand>},
    {"msg22", boolean<&C::acceptsMessage22>},
    {"raim", boolean<&C::raim>},
    {"radio", integer<&C::radioStatus>},
};
template <>
constexpr std::span<const Member<C>> kTable<C> = kClassBPositionReport;

// Type 19.
using E = ais::ExtendedClassBReport;
constexpr Member<E> kExtendedClassBReport[] = {
    {"reserved", integer<&E::reserved>},
    {"speed", tenths<&E::speedRaw>},
    {"accuracy", boolean<&E::positionAccuracy>},
    {"lon", position<&E::longitudeRaw>},
    {"lat", position<&E::latitudeRaw>},
    {"course", tenths<&E::courseRaw>},
    {"heading", integer<&E::headingRaw>},
    {"second", integer<&E::second>},
    {"regional", integer<&E::regional>},
    {"shipname", text<&E::name>},
    {"shiptype", integer<&E::shipType>},
    {"shiptype_text", codeText<&E::shipType, shipTypeText>},
    {"to_bow", integer<&E::toBow>},
    {"to_stern", integer<&E::toStern>},
    {"to_port", integer<&E::toPort>},
    {"to_starboard", integer<&E::toStarboard>},
    {"epfd", integer<&E::epfd>},
    {"epfd_text", codeText<&E::epfd, epfdText>},
    {"raim", boolean<&E::raim>},
    {"dte", flagNumber<&E::dteNotReady>},
    {"assigned", boolean<&E::assigned>},
};
template <>
constexpr std::span<const Member<E>> kTable<E> = kExtendedClassBReport;

// Type 21. gpsd writes the accuracy after the position when scaled, before it unscaled.
using A = ais::AidToNavigationReport;
// The two accuracy rows have opposite scale restrictions, so exactly one of them is written and
// the object never holds the name twice. A change to the form of one belongs in the other too.
constexpr Member<A> kAidToNavigationReport[] = {
    {"aid_type", integer<&A::aidType>},
    {"aid_type_text", codeText<&A::aidType, aidTypeText>},
    {"name", aidName},
    {"accuracy", boolean<&A::positionAccuracy>, Only<A>::kUnscaled},
    {"lon", position<&A::longitudeRaw>},
    {"lat", position<&A::latitudeRaw>},
    {"accuracy", boolean<&A::positionAccuracy>, Only<A>::kScaled},
    {"to_bow", integer<&A::toBow>},
    {"to_stern", integer<&A::toStern>},
    {"to_port", integer<&A::toPort>},
    {"to_starboard", integer<&A::toStarboard>},
    {"epfd", integer<&A::epfd>},
    {"epfd_text", codeText<&A::epfd, epfdText>},
    {"second", integer<&A::second>},
    {"regional", integer<&A::regional>},
    {"off_position", boolean<&A::offPosition>},
    {"raim", boolean<&A::raim>},
    {"virtual_aid", boolean<&A::virtualAid>},
};
template <>
constexpr std::span<const Member<A>> kTable<A> = kAidToNavigationReport;

// Type 24, each part as gpsd writes it when it gives the parts apart (gpsdecode --split24).
constexpr std::string_view kPartA = "A", kPartB = "B";
using NA = ais::StaticDataPartA;
// constant takes the address of its text as a template argument, so the text must be a named
// constant with static storage, not a literal in the row. NA is spelled out because no field
// pointer supplies the record type.
constexpr Member<NA> kStaticDataPartA[] = {
    {"part", constant<&kPartA, NA>},
    {"shipname", text<&NA::name>},
};
template <>
constexpr std::span<const Member<NA>> kTable<NA> = kStaticDataPartA;
using NB = ais::StaticDataPartB;
// These two conditions are exact opposites on the same optional, so part B gets either
// mothership_mmsi or the four dimensions, never both and never neither.
constexpr bool hasMothership(const NB& r) { return r.mothershipMmsi.has_value(); }
constexpr bool hasDimensions(const NB& r) { return !r.mothershipMmsi; }
// The table calls this only when hasMothership is true, so the fallback 0 does not reach the
// output from there.
void mothership(JsonBuffer& out, const NB& r, Scale) { out.integer(r.mothershipMmsi.value_or(0)); }
constexpr Member<NB> kStaticDataPartB[] = {
    {"part", constant<&kPartB, NB>},
    {"shiptype", integer<&NB::shipType>},
    {"shiptype_text", codeText<&NB::shipType, shipTypeText>},
    {"vendorid", vendorId},
    {"model", integer<&NB::unitModel>},
    {"serial", integer<&NB::serialNumber>},
    {"callsign", text<&NB::callSign>},
    {"to_bow", integer<&NB::toBow>, Only<NB>::kBoth, hasDimensions},
    {"to_stern", integer<&NB::toStern>, Only<NB>::kBoth, hasDimensions},
    {"to_port", integer<&NB::toPort>, Only<NB>::kBoth, hasDimensions},
    {"to_starboard", integer<&NB::toStarboard>, Only<NB>::kBoth, hasDimensions},
    {"mothership_mmsi", mothership, Only<NB>::kBoth, hasMothership},
};
template <>
constexpr std::span<const Member<NB>> kTable<NB> = kStaticDataPartB;

// Type 27: positions in 1/10 minute, speed and course whole, the status as its text when
// scaled.
using L = ais::LongRangeReport;
// Types 1 to 3 write the status as two members, a number and a text; here one member changes its
// JSON type with the scale. A longitudeRaw of -44100 is divided by 600 and written -73.5.
constexpr Member<L> kLongRangeReport[] = {
    {"status", codeOrText<&L::navigationalStatus, navigationalStatusText>},
    {"accuracy", boolean<&L::positionAccuracy>},
    {"lon", longRangePosition<&L::longitudeRaw>},
    {"lat", longRangePosition<&L::latitudeRaw>},
    {"speed", integer<&L::speedRaw>},
    {"course", integer<&L::courseRaw>},
    {"raim", boolean<&L::raim>},
    {"gnss", boolean<&L::notCurrentGnss>},
};
template <>
constexpr std::span<const Member<L>> kTable<L> = kLongRangeReport;

// Type 6: the application data as bits, whatever its DAC and FI.
using B6 = ais::AddressedBinaryMessage;
constexpr Member<B6> kAddressedBinaryMessage[] = {
    {"seqno", integer<&B6::sequenceNumber>},
    {"dest_mmsi", integer<&B6::destinationMmsi>},
    {"retransmit", boolean<&B6::retransmitted>},
    {"dac", integer<&B6::dac>},
    {"fid", integer<&B6::fi>},
    {"data", bits<&B6::data>},
};
template <>
constexpr std::span<const Member<B6>> kTable<B6> = kAddressedBinaryMessage;

// Type 8: the DAC and FI, then the application's members when it is decoded (writeAfter), the
// data as bits when it is not.
using B8 = ais::BinaryBroadcastMessage;
// std::monostate in the variant means that the application was not decoded. writeAfter makes the
// opposite test, so a message has either its data bits or the application's members; the two tests
// have to change together.
constexpr bool undecodedApplication(const B8& r) {
  return std::holds_alternative<std::monostate>(r.application);
}
constexpr Member<B8> kBinaryBroadcastMessage[] = {
    {"dac", integer<&B8::dac>},
    {"fid", integer<&B8::fi>},
    {"data", bits<&B8::data>, Only<B8>::kBoth, undecodedApplication},
};
template <>
constexpr std::span<const Member<B8>> kTable<B8> = kBinaryBroadcastMessage;

// DAC 1 FI 31. Each member is written from its number as sent, not-available values too, as
// gpsd writes them: scaled, the tendencies, precipitation and ice are texts.
using MH = ais::MeteoHydroData;
// The offset is added before the division: pressureRaw 214 gives 214 + 799 = 1013, and
// waterLevelRaw 1150 gives (1150 - 1000) / 100 = 1.5. Unscaled, they go out as 214 and 1150. These
// rows are reached through writeAfter, not from a message body, and they put lat before lon,
// unlike the other tables.
constexpr Member<MH> kMeteoHydroData[] = {
    {"lat", meteoPosition<&MH::latitudeRaw>},
    {"lon", meteoPosition<&MH::longitudeRaw>},
    {"accuracy", boolean<&MH::positionAccuracy>},
    {"timestamp", meteoTimestamp},
    {"wspeed", integer<&MH::windSpeedRaw>},
    {"wgust", integer<&MH::windGustRaw>},
    {"wdir", integer<&MH::windDirectionRaw>},
    {"wgustdir", integer<&MH::windGustDirectionRaw>},
    {"humidity", integer<&MH::humidityRaw>},
    {"airtemp", tenths<&MH::airTemperatureRaw>},
    {"dewpoint", tenths<&MH::dewPointRaw>},
    {"pressure", scaled<&MH::pressureRaw, 1, 0, 799>},
    {"pressuretend", codeOrText<&MH::pressureTendency, tendencyText>},
    {"visgreater", boolean<&MH::visibilityGreater>},
    {"visibility", tenths<&MH::visibilityRaw>},
    {"waterlevel", scaled<&MH::waterLevelRaw, 100, 1, -1000>},
    {"leveltrend", codeOrText<&MH::waterLevelTrend, tendencyText>},
    {"cspeed", tenths<&MH::surfaceCurrentSpeedRaw>},
    {"cdir", integer<&MH::surfaceCurrentDirectionRaw>},
    {"cspeed2", tenths<&MH::current2SpeedRaw>},
    {"cdir2", integer<&MH::current2DirectionRaw>},
    {"cdepth2", integer<&MH::current2DepthRaw>},
    {"cspeed3", tenths<&MH::current3SpeedRaw>},
    {"cdir3", integer<&MH::current3DirectionRaw>},
    {"cdepth3", integer<&MH::current3DepthRaw>},
    {"waveheight", tenths<&MH::waveHeightRaw>},
    {"waveperiod", integer<&MH::wavePeriodRaw>},
    {"wavedir", integer<&MH::waveDirectionRaw>},
    {"swellheight", tenths<&MH::swellHeightRaw>},
    {"swellperiod", integer<&MH::swellPeriodRaw>},
    {"swelldir", integer<&MH::swellDirectionRaw>},
    {"seastate", integer<&MH::seaState>},
    {"watertemp", tenths<&MH::waterTemperatureRaw>},
    {"preciptype", codeOrText<&MH::precipitationType, precipitationText>},
    {"salinity", tenths<&MH::salinityRaw>},
    {"ice", codeOrText<&MH::ice, iceText>},
};
template <>
constexpr std::span<const Member<MH>> kTable<MH> = kMeteoHydroData;

// DAC 200 FI 10: the numbers as sent in both scales.
using IS = ais::InlandStaticVoyageData;
// A draughtRaw of 55 stays 55 here, where type 5's would become 5.5. The shiptype_text comes from
// the ERI table, not from the one that types 5, 19, 23 and 24 use.
constexpr Member<IS> kInlandStaticVoyageData[] = {
    {"vin", text<&IS::eni>},
    {"length", integer<&IS::lengthRaw>},
    {"beam", integer<&IS::beamRaw>},
    {"shiptype", integer<&IS::shipType>},
    {"shiptype_text", codeText<&IS::shipType, eriShipTypeText>},
    {"hazard", integer<&IS::hazard>},
    {"hazard_text", codeText<&IS::hazard, hazardText>},
    {"draught", integer<&IS::draughtRaw>},
    {"loaded", integer<&IS::loaded>},
    {"loaded_text", codeText<&IS::loaded, loadedText>},
    {"speed_q", boolean<&IS::speedQualityHigh>},
    {"course_q", boolean<&IS::courseQualityHigh>},
    {"heading_q", boolean<&IS::headingQualityHigh>},
};
template <>
constexpr std::span<const Member<IS>> kTable<IS> = kInlandStaticVoyageData;

// Types 7 and 13: always four MMSIs, 0 for the entries not sent; gpsd writes no sequence numbers.
using K = ais::Acknowledgement;
using KE = ais::Acknowledged;
// The indices are fixed in the rows and no count of entries is consulted, so the array needs at
// least four elements, and the unsent ones must already hold 0.
constexpr Member<K> kAcknowledgement[] = {
    {"mmsi1", entry<&K::entries, 0, &KE::mmsi>},
    {"mmsi2", entry<&K::entries, 1, &KE::mmsi>},
    {"mmsi3", entry<&K::entries, 2, &KE::mmsi>},
    {"mmsi4", entry<&K::entries, 3, &KE::mmsi>},
};
template <>
constexpr std::span<const Member<K>> kTable<K> = kAcknowledgement;

// Type 12.
using T12 = ais::AddressedSafetyMessage;
constexpr Member<T12> kAddressedSafetyMessage[] = {
    {"seqno", integer<&T12::sequenceNumber>},
    {"dest_mmsi", integer<&T12::destinationMmsi>},
    {"retransmit", boolean<&T12::retransmitted>},
    {"text", text<&T12::text>},
};
template <>
constexpr std::span<const Member<T12>> kTable<T12> = kAddressedSafetyMessage;

// Type 14.
using T14 = ais::SafetyBroadcast;
constexpr Member<T14> kSafetyBroadcast[] = {
    {"text", text<&T14::text>},
};
template <>
constexpr std::span<const Member<T14>> kTable<T14> = kSafetyBroadcast;

// Type 15: the first station's two requests, the second station's one; all of them always.
using Q = ais::Interrogation;
using QE = ais::InterrogationRequest;
// The three requests lie in one array: 0 and 1 go to the first station, 2 to the second. Request
// 1's own MMSI is not written, so type1_2 and offset1_2 are read under mmsi1.
constexpr Member<Q> kInterrogation[] = {
    {"mmsi1", entry<&Q::requests, 0, &QE::mmsi>},
    {"type1_1", entry<&Q::requests, 0, &QE::messageType>},
    {"offset1_1", entry<&Q::requests, 0, &QE::slotOffset>},
    {"type1_2", entry<&Q::requests, 1, &QE::messageType>},
    {"offset1_2", entry<&Q::requests, 1, &QE::slotOffset>},
    {"mmsi2", entry<&Q::requests, 2, &QE::mmsi>},
    {"type2_1", entry<&Q::requests, 2, &QE::messageType>},
    {"offset2_1", entry<&Q::requests, 2, &QE::slotOffset>},
};
template <>
constexpr std::span<const Member<Q>> kTable<Q> = kInterrogation;

// Type 16: both stations always.
using AC = ais::AssignmentCommand;
using ACE = ais::Assignment;
constexpr Member<AC> kAssignmentCommand[] = {
    {"mmsi1", entry<&AC::assignments, 0, &ACE::mmsi>},
    {"offset1", entry<&AC::assignments, 0, &ACE::offset>},
    {"increment1", entry<&AC::assignments, 0, &ACE::increment>},
    {"mmsi2", entry<&AC::assignments, 1, &ACE::mmsi>},
    {"offset2", entry<&AC::assignments, 1, &ACE::offset>},
    {"increment2", entry<&AC::assignments, 1, &ACE::increment>},
};
template <>
constexpr std::span<const Member<AC>> kTable<AC> = kAssignmentCommand;

// Type 17: the position in 1/10 minute, the corrections as bits.
using G = ais::DgnssBroadcast;
// One decimal of a degree is coarser than the raw unit of 1/600 degree: 44100 and 44101 both come
// out as 73.5 scaled, and only the unscaled form tells them apart.
constexpr Member<G> kDgnssBroadcast[] = {
    {"lon", longRangePosition<&G::longitudeRaw>},
    {"lat", longRangePosition<&G::latitudeRaw>},
    {"data", bits<&G::data>},
};
template <>
constexpr std::span<const Member<G>> kTable<G> = kDgnssBroadcast;

// Type 20: all four reservations always.
using DL = ais::DataLinkManagement;
using DLE = ais::SlotReservation;
// The array index is one less than the digit in the name: offset3 reads reservations[2]. The
// compiler cannot relate the two, so a slip between them still builds.
constexpr Member<DL> kDataLinkManagement[] = {
    {"offset1", entry<&DL::reservations, 0, &DLE::offset>},
    {"number1", entry<&DL::reservations, 0, &DLE::slots>},
    {"timeout1", entry<&DL::reservations, 0, &DLE::timeout>},
    {"increment1", entry<&DL::reservations, 0, &DLE::increment>},
    {"offset2", entry<&DL::reservations, 1, &DLE::offset>},
    {"number2", entry<&DL::reservations, 1, &DLE::slots>},
    {"timeout2", entry<&DL::reservations, 1, &DLE::timeout>},
    {"increment2", entry<&DL::reservations, 1, &DLE::increment>},
    {"offset3", entry<&DL::reservations, 2, &DLE::offset>},
    {"number3", entry<&DL::reservations, 2, &DLE::slots>},
    {"timeout3", entry<&DL::reservations, 2, &DLE::timeout>},
    {"increment3", entry<&DL::reservations, 2, &DLE::increment>},
    {"offset4", entry<&DL::reservations, 3, &DLE::offset>},
    {"number4", entry<&DL::reservations, 3, &DLE::slots>},
    {"timeout4", entry<&DL::reservations, 3, &DLE::timeout>},
    {"increment4", entry<&DL::reservations, 3, &DLE::increment>},
};
template <>
constexpr std::span<const Member<DL>> kTable<DL> = kDataLinkManagement;

// Type 22: the corners (as strings when scaled) or the two destinations, as the flag says.
using CM = ais::ChannelManagement;
// This opposite pair chooses the corners or the destinations by the flag alone, not by whether the
// destinations hold values: an addressed message with an empty destination writes 0 for it.
constexpr bool toArea(const CM& r) { return !r.addressed; }
constexpr bool toStations(const CM& r) { return r.addressed; }
// A corner changes its JSON type with the scale: a raw -44100 is the string "-73.500000" scaled
// and the number -44100 unscaled. A reader meets addressed only after the members it governs.
constexpr Member<CM> kChannelManagement[] = {
    {"channel_a", integer<&CM::channelA>},
    {"channel_b", integer<&CM::channelB>},
    {"txrx", integer<&CM::txRxMode>},
    {"power", boolean<&CM::lowPower>},
    {"ne_lon", quotedPosition<&CM::northEastLongitudeRaw>, Only<CM>::kBoth, toArea},
    {"ne_lat", quotedPosition<&CM::northEastLatitudeRaw>, Only<CM>::kBoth, toArea},
    {"sw_lon", quotedPosition<&CM::southWestLongitudeRaw>, Only<CM>::kBoth, toArea},
    {"sw_lat", quotedPosition<&CM::southWestLatitudeRaw>, Only<CM>::kBoth, toArea},
    {"dest1", integerOrZero<&CM::destination1Mmsi>, Only<CM>::kBoth, toStations},
    {"dest2", integerOrZero<&CM::destination2Mmsi>, Only<CM>::kBoth, toStations},
    {"addressed", boolean<&CM::addressed>},
    {"band_a", boolean<&CM::channelANarrow>},
    {"band_b", boolean<&CM::channelBNarrow>},
    {"zonesize", integer<&CM::zoneSize>},
};
template <>
constexpr std::span<const Member<CM>> kTable<CM> = kChannelManagement;

// Type 23; gpsd writes no tx/rx mode.
using GA = ais::GroupAssignment;
// The corners have no condition here, unlike type 22's, and they are the only members that change
// with the scale.
constexpr Member<GA> kGroupAssignment[] = {
    {"ne_lon", quotedPosition<&GA::northEastLongitudeRaw>},
    {"ne_lat", quotedPosition<&GA::northEastLatitudeRaw>},
    {"sw_lon", quotedPosition<&GA::southWestLongitudeRaw>},
    {"sw_lat", quotedPosition<&GA::southWestLatitudeRaw>},
    {"stationtype", integer<&GA::stationType>},
    {"stationtype_text", codeText<&GA::stationType, stationTypeText>},
    {"shiptype", integer<&GA::shipType>},
    {"shiptype_text", codeText<&GA::shipType, shipTypeText>},
    {"interval", integer<&GA::reportingInterval>},
    {"quiet", integer<&GA::quietTime>},
};
template <>
constexpr std::span<const Member<GA>> kTable<GA> = kGroupAssignment;

// Types 25 and 26: every member whatever the flags (0 for those not sent); type 26's radio
// status is written by writeAfter, which knows the type.
using SB = ais::SlotBinaryMessage;
// The app_id packs two fields: DAC 1 and FI 31 give 1 * 64 + 31 = 95. A message that is not
// structured gives 0, whatever its dac and fi hold.
constexpr Member<SB> kSlotBinaryMessage[] = {
    {"addressed", boolean<&SB::addressed>},
    {"structured", boolean<&SB::structured>},
    {"dest_mmsi", integer<&SB::destinationMmsi>},
    {"app_id", applicationId},
    {"data", bits<&SB::data>},
};
template <>
constexpr std::span<const Member<SB>> kTable<SB> = kSlotBinaryMessage;

// clang-format on

template <class R>
void writeMembers(JsonBuffer& out, const R& record, std::span<const Member<R>> members,
                  Scale scale) {
  // A row is judged before anything is written, because name() puts the comma and the name in the
  // buffer at once: a row dropped after that would leave a name without a value.
  for (const Member<R>& m : members) {
    if (m.only == Only<R>::kScaled && scale != Scale::kScaled) continue;
    if (m.only == Only<R>::kUnscaled && scale != Scale::kUnscaled) continue;
    if (m.when != nullptr && !m.when(record)) continue;
    out.name(m.name);
    // The form has to write exactly one JSON value, as nothing here checks what follows the name.
    m.write(out, record, scale);
  }
}

// What a record writes after its table's members: nothing, but for the records below.
template <class R>
void writeAfter(JsonBuffer&, const ais::Header&, const R&, Scale) {}

// Type 8's application, when decoded.
void writeAfter(JsonBuffer& out, const ais::Header&, const B8& record, Scale scale) {
  // For a B8 this overload wins over the template above, since C++ prefers a non-template function
  // when both match equally well. The members join the object that writeMessage still holds open,
  // so their commas go on from fid.
  std::visit(
      [&](const auto& application) {
        using Application = std::decay_t<decltype(application)>;
        // The call is not built for std::monostate, which has no table. A new application type
        // needs its own kTable: the build check in writeMessage covers message bodies only, and
        // from an empty table this would write no members.
        if constexpr (!std::is_same_v<Application, std::monostate>) {
          writeMembers(out, application, kTable<Application>, scale);
        }
      },
      record.application);
}

// Type 26's radio status.
void writeAfter(JsonBuffer& out, const ais::Header& header, const SB& record, Scale) {
  // Types 25 and 26 share one record, so only the header tells them apart. A type 25 line ends
  // after data, without a radio member.
  if (header.type != 26) return;
  out.name("radio");
  out.integer(record.radioStatus);
}

}  // namespace

// Appends one whole line to out and writes nothing to standard output itself: the caller does that
// with flushIfFull() or flush(). An empty device still gives a member, "device":"".
void writeMessage(JsonBuffer& out, const ais::Message& message, std::string_view device,
                  Scale scale) {
  // The lambda is built once for each record the variant can hold, so the body's type picks the
  // table and no switch on the message number is needed. Types that share a record, such as 4 and
  // 11, share its rows.
  std::visit(
      [&](const auto& body) {
        using R = std::decay_t<decltype(body)>;
        constexpr std::span<const Member<R>> members = kTable<R>;
        // The span is constexpr, so its emptiness is known at build time: a record added to the
        // variant without a table stops the build instead of producing lines that lack its
        // members.
        static_assert(!members.empty(), "every message record has its member table");
        // This also resets the buffer's first-member flag, which keeps a comma from going before
        // "class".
        out.open();
        out.name("class");
        out.literal("\"AIS\"");
        out.name("device");
        out.string(device);
        out.name("type");
        out.integer(message.header.type);
        out.name("repeat");
        out.integer(message.header.repeat);
        out.name("mmsi");
        out.integer(message.header.mmsi);
        out.name("scaled");
        out.boolean(scale == Scale::kScaled);
        // The order matters: type 8's application members follow its dac and fid, type 26's radio
        // follows its data, and both must be in before close() ends the object and the line.
        writeMembers(out, body, members, scale);
        writeAfter(out, message.header, body, scale);
        out.close();
      },
      message.body);
}

}  // namespace navtap::ais_tool
