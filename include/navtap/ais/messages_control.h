// The records of AIS's text, acknowledgement and link control messages (types 7, 12 to 16, 20,
// 22 and 23). The conventions of navtap/ais/messages.h hold: plain values of fixed size, raw
// numbers beside converted optionals, text as SixBitText.
//
// What a caller may rely on:
// - where a message carries 1 to n entries by its length, the record holds n and `count` says
//   how many the message had; the entries beyond count keep the values they start with;
// - positions of types 17, 22 and 23 are in 1/10 minute (181° and 91° not available).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "navtap/ais/messages.h"

namespace navtap::ais {

// Types 7 (binary acknowledge) and 13 (safety related acknowledge).
struct Acknowledged {
  std::uint32_t mmsi = 0;
  std::uint8_t sequenceNumber = 0;
  bool operator==(const Acknowledged&) const = default;
};
struct Acknowledgement {
  std::array<Acknowledged, 4> entries{};
  std::uint8_t count = 0;  // 1 to 4
  bool operator==(const Acknowledgement&) const = default;
};

// Type 12: safety related text addressed to one station, as many characters as were sent.
struct AddressedSafetyMessage {
  std::uint8_t sequenceNumber = 0;
  std::uint32_t destinationMmsi = 0;
  bool retransmitted = false;
  SixBitText<164> text;
  bool operator==(const AddressedSafetyMessage&) const = default;
};

// Type 14: safety related text broadcast.
struct SafetyBroadcast {
  SixBitText<169> text;
  bool operator==(const SafetyBroadcast&) const = default;
};

// Type 15: interrogation. Request 1 and 2 go to the first station, request 3 to the second.
struct InterrogationRequest {
  std::uint32_t mmsi = 0;
  std::uint8_t messageType = 0;  // the message asked for
  std::uint16_t slotOffset = 0;  // 0: the station chooses
  bool operator==(const InterrogationRequest&) const = default;
};
struct Interrogation {
  std::array<InterrogationRequest, 3> requests{};
  std::uint8_t count = 0;  // 1 to 3
  bool operator==(const Interrogation&) const = default;
};

// Type 16: assignment mode command, to one station (A) or two (A and B).
struct Assignment {
  std::uint32_t mmsi = 0;
  std::uint16_t offset = 0;
  std::uint16_t increment = 0;
  bool operator==(const Assignment&) const = default;
};
struct AssignmentCommand {
  std::array<Assignment, 2> assignments{};
  std::uint8_t count = 0;  // 1 or 2
  bool operator==(const AssignmentCommand&) const = default;
};

// Type 20: data link management, 1 to 4 slot reservations.
struct SlotReservation {
  std::uint16_t offset = 0;  // 0: no reservation
  std::uint8_t slots = 0;    // consecutive slots reserved
  std::uint8_t timeout = 0;  // minutes
  std::uint16_t increment = 0;
  bool operator==(const SlotReservation&) const = default;
};
struct DataLinkManagement {
  std::array<SlotReservation, 4> reservations{};
  std::uint8_t count = 0;  // 1 to 4
  bool operator==(const DataLinkManagement&) const = default;
};

// Type 22: channel management, for the area between two corners (addressed false) or for two
// stations (addressed true). The members of the other form keep the values they start with.
struct ChannelManagement {
  std::uint16_t channelA = 0;
  std::uint16_t channelB = 0;
  std::uint8_t txRxMode = 0;
  bool lowPower = false;  // true: low (1 W) power
  std::int32_t northEastLongitudeRaw = 0;
  std::optional<double> northEastLongitude;
  std::int32_t northEastLatitudeRaw = 0;
  std::optional<double> northEastLatitude;
  std::int32_t southWestLongitudeRaw = 0;
  std::optional<double> southWestLongitude;
  std::int32_t southWestLatitudeRaw = 0;
  std::optional<double> southWestLatitude;
  std::optional<std::uint32_t> destination1Mmsi;
  std::optional<std::uint32_t> destination2Mmsi;
  bool addressed = false;
  bool channelANarrow = false;  // true: 12.5 kHz bandwidth
  bool channelBNarrow = false;
  std::uint8_t zoneSize = 0;  // transitional zone, nautical miles less one
  bool operator==(const ChannelManagement&) const = default;
};

// Type 23: group assignment command, for the stations of the area and kinds given.
struct GroupAssignment {
  std::int32_t northEastLongitudeRaw = 0;
  std::optional<double> northEastLongitude;
  std::int32_t northEastLatitudeRaw = 0;
  std::optional<double> northEastLatitude;
  std::int32_t southWestLongitudeRaw = 0;
  std::optional<double> southWestLongitude;
  std::int32_t southWestLatitudeRaw = 0;
  std::optional<double> southWestLatitude;
  std::uint8_t stationType = 0;  // 0 all
  std::uint8_t shipType = 0;     // 0 all
  std::uint8_t txRxMode = 0;
  std::uint8_t reportingInterval = 0;  // a code of the reporting interval table, 0 autonomous
  std::uint8_t quietTime = 0;          // minutes, 0 none
  bool operator==(const GroupAssignment&) const = default;
};

}  // namespace navtap::ais
