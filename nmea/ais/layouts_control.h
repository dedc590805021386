// The layouts of the text, acknowledgement and link control messages. Offsets and widths are in
// bits from the start of the message; the entries a message repeats by its length have a table
// each, and decode() reads the whole entries the message holds.
#pragma once

#include <cstdint>

#include "navtap/ais/messages_control.h"
#include "nmea/ais/layouts.h"

namespace navtap::ais::detail {

// Positions in 1/10 minute: 181° and 91° are sent for "not available".
template <auto Raw, auto Value>
constexpr BitField<decltype(recordOf(Raw))> tenthMinuteLongitudeAt(std::uint16_t offset) {
  // A degree is 600 raw units, so a raw 73500 stands for 122.5 degrees. The "not available" value,
  // 181 * 600 = 108600, lies past the 108000 of 180 degrees but still fits in 18 signed bits,
  // which reach 131071.
  return {"longitude", offset, 18, S, to<Raw>, to<Value>, 1.0 / 600, 181 * 600, 180 * 600};
}
// The record type comes from Raw, so a table names just the two members and the offset. A
// longitude takes 18 bits and a latitude 17, so in a corner the latitude starts 18 bits after the
// longitude and the next corner 17 bits after that.
template <auto Raw, auto Value>
constexpr BitField<decltype(recordOf(Raw))> tenthMinuteLatitudeAt(std::uint16_t offset) {
  // 91 * 600 = 54600 fits in 17 signed bits, which reach 65535; 16 would stop at 32767, short even
  // of the 54000 for 90 degrees.
  return {"latitude", offset, 17, S, to<Raw>, to<Value>, 1.0 / 600, 91 * 600, 90 * 600};
}

using K = Acknowledgement;
// One table an entry, for decode() to read the entries the message's length holds.
inline constexpr BitField<K> kAcknowledgements[4][2] = {
    {{"destination 1 mmsi", 40, 30, U, toEntry<&K::entries, 0, &Acknowledged::mmsi>},
     {"sequence number 1", 70, 2, U, toEntry<&K::entries, 0, &Acknowledged::sequenceNumber>}},
    {{"destination 2 mmsi", 72, 30, U, toEntry<&K::entries, 1, &Acknowledged::mmsi>},
     {"sequence number 2", 102, 2, U, toEntry<&K::entries, 1, &Acknowledged::sequenceNumber>}},
    {{"destination 3 mmsi", 104, 30, U, toEntry<&K::entries, 2, &Acknowledged::mmsi>},
     {"sequence number 3", 134, 2, U, toEntry<&K::entries, 2, &Acknowledged::sequenceNumber>}},
    {{"destination 4 mmsi", 136, 30, U, toEntry<&K::entries, 3, &Acknowledged::mmsi>},
     {"sequence number 4", 166, 2, U, toEntry<&K::entries, 3, &Acknowledged::sequenceNumber>}},
};

using T12 = AddressedSafetyMessage;
// Bit 71 belongs to no row: the flag takes bit 70 alone and the text starts at 72. The text's
// width is counted in six-bit characters, 164 * 6 = 984 bits, which would end at bit 1055.
inline constexpr BitField<T12> kAddressedSafetyMessage[] = {
    {"sequence number", 38, 2, U, to<&T12::sequenceNumber>},
    {"destination mmsi", 40, 30, U, to<&T12::destinationMmsi>},
    {"retransmit flag", 70, 1, U, to<&T12::retransmitted>},
    {"text", 72, 164 * 6, FieldKind::kTextToEnd, to<&T12::text>},
};

// The text starts 32 bits earlier than in kAddressedSafetyMessage, which leaves room for five more
// whole characters: 40 + 169 * 6 = 1054 against 72 + 164 * 6 = 1056.
inline constexpr BitField<SafetyBroadcast> kSafetyBroadcast[] = {
    {"text", 40, 169 * 6, FieldKind::kTextToEnd, to<&SafetyBroadcast::text>},
};

using Q = Interrogation;
using QR = InterrogationRequest;
// One table a request: the first two ask the same station, so both read its MMSI.
inline constexpr BitField<Q> kInterrogationRequests[3][3] = {
    {{"station 1 mmsi", 40, 30, U, toEntry<&Q::requests, 0, &QR::mmsi>},
     {"message 1.1", 70, 6, U, toEntry<&Q::requests, 0, &QR::messageType>},
     {"slot offset 1.1", 76, 12, U, toEntry<&Q::requests, 0, &QR::slotOffset>}},
    {{"station 1 mmsi", 40, 30, U, toEntry<&Q::requests, 1, &QR::mmsi>},
     {"message 1.2", 90, 6, U, toEntry<&Q::requests, 1, &QR::messageType>},
     {"slot offset 1.2", 96, 12, U, toEntry<&Q::requests, 1, &QR::slotOffset>}},
    {{"station 2 mmsi", 110, 30, U, toEntry<&Q::requests, 2, &QR::mmsi>},
     {"message 2.1", 140, 6, U, toEntry<&Q::requests, 2, &QR::messageType>},
     {"slot offset 2.1", 146, 12, U, toEntry<&Q::requests, 2, &QR::slotOffset>}},
};

using M16 = AssignmentCommand;
// An entry takes 30 + 12 + 10 = 52 bits, so A covers bits 40 to 91 and B bits 92 to 143. A message
// of 96 bits holds A whole and just the start of B; it takes 144 to hold both.
inline constexpr BitField<M16> kAssignments[2][3] = {
    {{"destination A mmsi", 40, 30, U, toEntry<&M16::assignments, 0, &Assignment::mmsi>},
     {"offset A", 70, 12, U, toEntry<&M16::assignments, 0, &Assignment::offset>},
     {"increment A", 82, 10, U, toEntry<&M16::assignments, 0, &Assignment::increment>}},
    {{"destination B mmsi", 92, 30, U, toEntry<&M16::assignments, 1, &Assignment::mmsi>},
     {"offset B", 122, 12, U, toEntry<&M16::assignments, 1, &Assignment::offset>},
     {"increment B", 134, 10, U, toEntry<&M16::assignments, 1, &Assignment::increment>}},
};

using M20 = DataLinkManagement;
using SR = SlotReservation;
// The rows of an entry add up to 12 + 4 + 3 + 11 = 30 bits, so entry i starts at bit 40 + 30 * i
// and the fourth ends at bit 159. The names count from 1, the index given to toEntry from 0.
inline constexpr BitField<M20> kReservations[4][4] = {
    {{"offset 1", 40, 12, U, toEntry<&M20::reservations, 0, &SR::offset>},
     {"number of slots 1", 52, 4, U, toEntry<&M20::reservations, 0, &SR::slots>},
     {"timeout 1", 56, 3, U, toEntry<&M20::reservations, 0, &SR::timeout>},
     {"increment 1", 59, 11, U, toEntry<&M20::reservations, 0, &SR::increment>}},
    {{"offset 2", 70, 12, U, toEntry<&M20::reservations, 1, &SR::offset>},
     {"number of slots 2", 82, 4, U, toEntry<&M20::reservations, 1, &SR::slots>},
     {"timeout 2", 86, 3, U, toEntry<&M20::reservations, 1, &SR::timeout>},
     {"increment 2", 89, 11, U, toEntry<&M20::reservations, 1, &SR::increment>}},
    {{"offset 3", 100, 12, U, toEntry<&M20::reservations, 2, &SR::offset>},
     {"number of slots 3", 112, 4, U, toEntry<&M20::reservations, 2, &SR::slots>},
     {"timeout 3", 116, 3, U, toEntry<&M20::reservations, 2, &SR::timeout>},
     {"increment 3", 119, 11, U, toEntry<&M20::reservations, 2, &SR::increment>}},
    {{"offset 4", 130, 12, U, toEntry<&M20::reservations, 3, &SR::offset>},
     {"number of slots 4", 142, 4, U, toEntry<&M20::reservations, 3, &SR::slots>},
     {"timeout 4", 146, 3, U, toEntry<&M20::reservations, 3, &SR::timeout>},
     {"increment 4", 149, 11, U, toEntry<&M20::reservations, 3, &SR::increment>}},
};

using M22 = ChannelManagement;
// These rows lie on both sides of bits 69 to 138, which have tables of their own because their
// meaning varies. The addressed bit, 139, comes after the bits whose meaning it settles, so it has
// to be known before one of those two tables is chosen.
inline constexpr BitField<M22> kChannelManagement[] = {
    {"channel a", 40, 12, U, to<&M22::channelA>},
    {"channel b", 52, 12, U, to<&M22::channelB>},
    {"tx/rx mode", 64, 4, U, to<&M22::txRxMode>},
    {"power", 68, 1, U, to<&M22::lowPower>},
    {"addressed", 139, 1, U, to<&M22::addressed>},
    {"channel a bandwidth", 140, 1, U, to<&M22::channelANarrow>},
    {"channel b bandwidth", 141, 1, U, to<&M22::channelBNarrow>},
    {"zone size", 142, 3, U, to<&M22::zoneSize>},
};
// Bits 69 to 138: the area's corners, or the two stations addressed.
inline constexpr BitField<M22> kChannelArea[] = {
    tenthMinuteLongitudeAt<&M22::northEastLongitudeRaw, &M22::northEastLongitude>(69),
    tenthMinuteLatitudeAt<&M22::northEastLatitudeRaw, &M22::northEastLatitude>(87),
    tenthMinuteLongitudeAt<&M22::southWestLongitudeRaw, &M22::southWestLongitude>(104),
    tenthMinuteLatitudeAt<&M22::southWestLatitudeRaw, &M22::southWestLatitude>(122),
};
// The same bits as kChannelArea, read the other way. Each MMSI starts where a corner does, 35 bits
// apart, but fills only 30 of them, so bits 99 to 103 and 134 to 138 have no row here.
inline constexpr BitField<M22> kChannelAddresses[] = {
    {"destination 1 mmsi", 69, 30, U, to<&M22::destination1Mmsi>},
    {"destination 2 mmsi", 104, 30, U, to<&M22::destination2Mmsi>},
};

using M23 = GroupAssignment;
// Two corners of 35 bits fill bits 40 to 109. Bits 122 to 143 have no row, so the offsets jump
// from the ship type to 144. The tx/rx mode is two bits wide here, not four as in
// kChannelManagement.
inline constexpr BitField<M23> kGroupAssignment[] = {
    tenthMinuteLongitudeAt<&M23::northEastLongitudeRaw, &M23::northEastLongitude>(40),
    tenthMinuteLatitudeAt<&M23::northEastLatitudeRaw, &M23::northEastLatitude>(58),
    tenthMinuteLongitudeAt<&M23::southWestLongitudeRaw, &M23::southWestLongitude>(75),
    tenthMinuteLatitudeAt<&M23::southWestLatitudeRaw, &M23::southWestLatitude>(93),
    {"station type", 110, 4, U, to<&M23::stationType>},
    {"ship type", 114, 8, U, to<&M23::shipType>},
    {"tx/rx mode", 144, 2, U, to<&M23::txRxMode>},
    {"reporting interval", 146, 4, U, to<&M23::reportingInterval>},
    {"quiet time", 150, 4, U, to<&M23::quietTime>},
};

}  // namespace navtap::ais::detail
