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
// - the header (type, repeat, MMSI, length in bits) is read for every message decoded;
// - each type has a fixed part, the bits up to the end of its last field that every sender
//   sends (168 for types 1-3, 4, 11, 18 and 9; 424 for type 5, but 420 is taken, as receivers
//   send 420 to 426; 160 for type 24 part A, sent as 160 or 168; 168 for part B; 312 for 19;
//   272 for 21; 96 for 27; 72 for 10). A message shorter than that is refused with
//   DecodeFailure::kShortMessage, its type and its length in the message text ("ais: type 5
//   message of 400 bits, shorter than its 420"); a longer one is decoded, and
//   Header::extraBits says how many bits beyond the type's full layout were left unread. Type
//   21's name extension is read from whatever whole characters follow its fixed part;
// - a type AIS does not define (0, 28 to 63) is kUnknownType; one it defines but this decoder
//   does not read yet is kTypeNotDecoded; a bad character kBadArmour; bad fill bits
//   kBadFillBits; each with the header's Error conventions (navtap/ais/payload.h);
// - nothing allocates unless an error is made.
#pragma once

#include <string_view>
#include <variant>

#include "navtap/ais/messages.h"
#include "navtap/ais/payload.h"
#include "navtap/result.h"

namespace navtap::ais {

using MessageBody =
    std::variant<PositionReport, BaseStationReport, StaticVoyageData, ClassBPositionReport,
                 ExtendedClassBReport, StaticDataPartA, StaticDataPartB, AidToNavigationReport,
                 LongRangeReport, SarAircraftReport, UtcInquiry>;

struct Message {
  Header header;
  MessageBody body;
  bool operator==(const Message&) const = default;
};

Result<Message> decode(std::string_view armoured, int fillBits);

// The same from bits already de-armoured.
Result<Message> decode(const PayloadBits& bits);

}  // namespace navtap::ais
