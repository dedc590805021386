// Decoding a whole AIS message: the armoured payload of all its fragments, joined in order, and
// the fill bits of the last one, into the record of its type.
//
//   navtap::Result<navtap::ais::Message> message =
//       navtap::ais::decode("15M67FC000G?ufbE`FepT@3n00Sa", 0);
//   if (message) {
//     if (const auto* report = std::get_if<navtap::ais::PositionReport>(&message->body))
//       plot(message->header.mmsi, report->latitude, report->longitude);
//   } else if (navtap::ais::failureOf(message.error()) ==
//              navtap::ais::DecodeFailure::kShortMessage) {
//     ...
//   }
//
// What a caller may rely on:
// - every type 1 to 27 is decoded, each into its record (navtap/ais/messages.h,
//   messages_binary.h, messages_control.h); types sharing a layout share a record (1-3; 4 and
//   11; 7 and 13; 25 and 26) and Header::type tells them apart;
// - the header (type, repeat, MMSI, length in bits) is read for every message decoded;
// - each type has a fixed part, the bits up to the end of its last field that every sender
//   sends (168 for types 1-3, 4, 11, 18 and 9; 424 for type 5, but 420 is taken, as receivers
//   send 420 to 426; 160 for type 24 part A, sent as 160 or 168; 168 for part B; 312 for 19;
//   272 for 21; 96 for 27; 72 for 10; 88 for 6; 56 for 8; 72 for 12; 40 for 14; 80 for 17;
//   168 for 22; 160 for 23; 40 for 25 and 60 for 26, each 32 more when addressed (the
//   destination and 2 spare bits) and 16 more when structured). A message shorter than that is
//   refused with DecodeFailure::kShortMessage, its type and its length in the message text ("ais:
//   type 5 message of 400 bits, shorter than its 420"); a longer one is decoded, and
//   Header::extraBits says how many bits beyond the type's full layout were left unread. Type 21's
//   name extension is read from whatever whole characters follow its fixed part;
// - types 6, 8, 17, 25 and 26 keep their data, and types 12 and 14 their text, to the end of the
//   message: their extraBits is 0 (a text's last bits short of a character are its padding);
// - types whose entries repeat read the whole entries the message holds and give their count:
//   type 7 and 13 one acknowledgement a 32 bits from bit 40 (72, 104, 136 or 168 bits); type 15
//   one request at 88 bits, two at 110 (sent as 112), three at 160; type 16 one station at 92
//   bits (sent as 96), two at 144; type 20 one reservation a 30 bits from bit 40 (sent as 72,
//   104, 136 or 160 bits). Bits after the last whole entry, beyond its length as sent, are
//   extraBits: an acknowledgement of 80 bits has one entry and 8 extra bits;
// - type 22's corners or destinations follow its addressed flag; type 8's application is read
//   for DAC 1 FI 31 (360 bits or more) and DAC 200 FI 10 (168 or more);
// - a type AIS does not define (0, 28 to 63) is kUnknownType; a bad character kBadArmour; bad
//   fill bits kBadFillBits; each with the header's Error conventions (navtap/ais/payload.h);
// - nothing allocates unless an error is made.
#pragma once

#include <string_view>
#include <utility>
#include <variant>

#include "navtap/ais/messages.h"
#include "navtap/ais/messages_binary.h"
#include "navtap/ais/messages_control.h"
#include "navtap/ais/payload.h"
#include "navtap/result.h"

namespace navtap::ais {

using MessageBody =
    std::variant<PositionReport, BaseStationReport, StaticVoyageData, ClassBPositionReport,
                 ExtendedClassBReport, StaticDataPartA, StaticDataPartB, AidToNavigationReport,
                 LongRangeReport, SarAircraftReport, UtcInquiry, AddressedBinaryMessage,
                 BinaryBroadcastMessage, Acknowledgement, AddressedSafetyMessage, SafetyBroadcast,
                 Interrogation, AssignmentCommand, DgnssBroadcast, DataLinkManagement,
                 ChannelManagement, GroupAssignment, SlotBinaryMessage>;

struct Message {
  // Made without zero-filling its storage first: a Message is as large as its largest record.
  Message() {}
  Message(const Header& header_, const MessageBody& body_) : header(header_), body(body_) {}
  // With a record of that type made in place, as the decoder fills it.
  template <class Record>
  Message(const Header& header_, std::in_place_type_t<Record> record)
      : header(header_), body(record) {}

  Header header;
  MessageBody body;
  bool operator==(const Message&) const = default;
};

Result<Message> decode(std::string_view armoured, int fillBits);

// The same from bits already de-armoured.
Result<Message> decode(const PayloadBits& bits);

}  // namespace navtap::ais
