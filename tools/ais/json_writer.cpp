#include "tools/ais/json_writer.h"

#include <array>
#include <span>
#include <type_traits>
#include <variant>

#include "tools/ais/gpsd_texts.h"

namespace navtap::ais_tool {
namespace {

using namespace forms;
namespace ais = navtap::ais;

template <class R>
using Only = typename Member<R>::Only;

// Each record's table, one row a member, in gpsd's order; a record without one is not written.
template <class R>
constexpr std::span<const Member<R>> kTable{};

// clang-format off

// Types 1, 2 and 3.
using P = ais::PositionReport;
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
template <>
constexpr std::span<const Member<P>> kTable<P> = kPositionReport;

// Types 4 and 11.
using B = ais::BaseStationReport;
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

// Type 18. gpsd also writes "reserved" (before speed) and "regional" (after second), which the
// record does not keep; and no "assigned".
using C = ais::ClassBPositionReport;
constexpr Member<C> kClassBPositionReport[] = {
    {"speed", tenths<&C::speedRaw>},
    {"accuracy", boolean<&C::positionAccuracy>},
    {"lon", position<&C::longitudeRaw>},
    {"lat", position<&C::latitudeRaw>},
    {"course", tenths<&C::courseRaw>},
    {"heading", integer<&C::headingRaw>},
    {"second", integer<&C::second>},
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

// Type 19; "reserved" and "regional" as for type 18.
using E = ais::ExtendedClassBReport;
constexpr Member<E> kExtendedClassBReport[] = {
    {"speed", tenths<&E::speedRaw>},
    {"accuracy", boolean<&E::positionAccuracy>},
    {"lon", position<&E::longitudeRaw>},
    {"lat", position<&E::latitudeRaw>},
    {"course", tenths<&E::courseRaw>},
    {"heading", integer<&E::headingRaw>},
    {"second", integer<&E::second>},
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
constexpr Member<NA> kStaticDataPartA[] = {
    {"part", constant<&kPartA, NA>},
    {"shipname", text<&NA::name>},
};
template <>
constexpr std::span<const Member<NA>> kTable<NA> = kStaticDataPartA;
using NB = ais::StaticDataPartB;
constexpr bool hasMothership(const NB& r) { return r.mothershipMmsi.has_value(); }
constexpr bool hasDimensions(const NB& r) { return !r.mothershipMmsi; }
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

// clang-format on

template <class R>
void writeMembers(JsonBuffer& out, const R& record, std::span<const Member<R>> members,
                  Scale scale) {
  for (const Member<R>& m : members) {
    if (m.only == Only<R>::kScaled && scale != Scale::kScaled) continue;
    if (m.only == Only<R>::kUnscaled && scale != Scale::kUnscaled) continue;
    if (m.when != nullptr && !m.when(record)) continue;
    out.name(m.name);
    m.write(out, record, scale);
  }
}

}  // namespace

bool writeMessage(JsonBuffer& out, const ais::Message& message, std::string_view device,
                  Scale scale) {
  return std::visit(
      [&](const auto& body) {
        using R = std::decay_t<decltype(body)>;
        constexpr std::span<const Member<R>> members = kTable<R>;
        if (members.empty()) return false;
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
        writeMembers(out, body, members, scale);
        out.close();
        return true;
      },
      message.body);
}

}  // namespace navtap::ais_tool
