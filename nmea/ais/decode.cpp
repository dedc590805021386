// decode(): the header, the type's length rule, then the walk of the type's layout.
#include "navtap/ais/decode.h"

#include <string>
#include <type_traits>

#include "nmea/ais/layouts.h"
#include "nmea/ais/layouts_binary.h"
#include "nmea/ais/layouts_control.h"

namespace navtap::ais {

namespace {

using namespace detail;

// The header is read from every message, so a message must hold it whole.
constexpr std::size_t kHeaderBits = 38;

// The bits a type's message must have (fixed) and those its layout covers, spare bits included
// (full): beyond full, bits are counted in Header::extraBits.
struct Length {
  std::size_t fixed;
  std::size_t full;
};

Error shortMessage(const Header& header, std::size_t fixed, std::string_view what = {}) {
  const std::string type = std::to_string(header.type);
  return failure(DecodeFailure::kShortMessage,
                 "type " + type + std::string(what) + " message of " + std::to_string(header.bits) +
                     " bits, shorter than its " + std::to_string(fixed),
                 type);
}

// A message made in the result that is returned, its record made in place: a Message is as large
// as its largest record, and nothing of it is copied on the way out (variant::emplace would make
// the whole variant again and copy it).
template <class Record>
Result<Message> emptyMessage(const Header& header) {
  return Result<Message>(std::in_place, header, std::in_place_type<Record>);
}

// The record of the layouts' type, each layout read into it in turn.
template <Length length, const auto& First, const auto&... Rest>
Result<Message> decodeAs(const PayloadBits& bits, Header header) {
  using Record = typename std::remove_cvref_t<decltype(First[0])>::Target;
  if (bits.size() > length.full)
    header.extraBits = static_cast<std::uint16_t>(bits.size() - length.full);
  // One result, returned from one place, so that it is made where the caller wants it.
  Result<Message> message = bits.size() < length.fixed
                                ? Result<Message>(shortMessage(header, length.fixed))
                                : emptyMessage<Record>(header);
  if (message) {
    Record& record = std::get<Record>(message->body);
    // The fixed part is there: its rows are read without a check.
    constexpr Window whole{0, PayloadBits::kCapacityBits, length.fixed};
    walkLayout<First>(bits, record, whole);
    (walkLayout<Rest>(bits, record, whole), ...);
  }
  return message;
}

// Data or text to the end of the message: no bit is left over.
constexpr std::size_t kToTheEnd = PayloadBits::kCapacityBits;
static_assert(BinaryData::kCapacityBits >= PayloadBits::kCapacityBits - 40,
              "the data of any message fits its record");

// A type whose entries repeat: where each entry ends, and the length a message of that many
// entries is sent with (its spare bits to the byte included).
template <std::size_t N>
struct Entries {
  std::size_t ends[N];
  std::size_t sent[N];
};

// The whole entries the message holds, each from its table; kShortMessage without the first.
template <class Record, std::size_t N, std::size_t Rows>
Result<Message> decodeEntries(const PayloadBits& bits, Header header, const Entries<N>& entries,
                              const BitField<Record> (&tables)[N][Rows]) {
  std::size_t count = 0;
  while (count < N && bits.size() >= entries.ends[count]) ++count;
  if (count > 0 && bits.size() > entries.sent[count - 1])
    header.extraBits = static_cast<std::uint16_t>(bits.size() - entries.sent[count - 1]);
  Result<Message> message = count == 0 ? Result<Message>(shortMessage(header, entries.ends[0]))
                                       : emptyMessage<Record>(header);
  if (message) {
    Record& record = std::get<Record>(message->body);
    for (std::size_t i = 0; i < count; ++i) walkLayout(bits, tables[i], record);
    record.count = static_cast<std::uint8_t>(count);
  }
  return message;
}

constexpr Entries<4> kAcknowledgementEntries{{72, 104, 136, 168}, {72, 104, 136, 168}};
constexpr Entries<3> kInterrogationEntries{{88, 108, 158}, {88, 112, 160}};
constexpr Entries<2> kAssignmentEntries{{92, 144}, {96, 144}};
constexpr Entries<4> kReservationEntries{{70, 100, 130, 160}, {72, 104, 136, 160}};

Result<Message> decodeBinaryBroadcast(const PayloadBits& bits, const Header& header) {
  Result<Message> message = decodeAs<Length{56, kToTheEnd}, kBinaryBroadcastMessage>(bits, header);
  if (!message) return message;
  auto& record = std::get<BinaryBroadcastMessage>(message->body);
  if (record.dac == 1 && record.fi == 31 && bits.size() >= kMeteoHydroBits) {
    walkLayout<kMeteoHydroData>(bits, record.application.emplace<MeteoHydroData>());
  } else if (record.dac == 200 && record.fi == 10 && bits.size() >= kInlandStaticVoyageBits) {
    walkLayout<kInlandStaticVoyageData>(bits, record.application.emplace<InlandStaticVoyageData>());
  }
  return message;
}

Result<Message> decodeChannelManagement(const PayloadBits& bits, const Header& header) {
  if (bits.size() >= 140 && *bits.unsignedAt(139, 1) == 1)
    return decodeAs<Length{168, 168}, kChannelManagement, kChannelAddresses>(bits, header);
  return decodeAs<Length{168, 168}, kChannelManagement, kChannelArea>(bits, header);
}

// Types 25 and 26: the flags say which fields follow; a type 26 ends in its radio status.
Result<Message> decodeSlotBinary(const PayloadBits& bits, const Header& header) {
  const std::size_t radio = header.type == 26 ? 20 : 0;
  if (bits.size() < 40 + radio) return shortMessage(header, 40 + radio);
  const bool addressed = *bits.unsignedAt(38, 1) == 1;
  const bool structured = *bits.unsignedAt(39, 1) == 1;
  const std::size_t data = 40u + (addressed ? 32u : 0u) + (structured ? 16u : 0u);
  if (bits.size() < data + radio) return shortMessage(header, data + radio);
  // Made in the caller's result: a lambda with one return.
  return [&] {
    Result<Message> message = emptyMessage<SlotBinaryMessage>(header);
    auto& record = std::get<SlotBinaryMessage>(message->body);
    const std::size_t end = bits.size() - radio;
    walkLayout<kSlotBinaryFlags>(bits, record);
    if (addressed) walkLayout<kSlotBinaryDestination>(bits, record, {40, end});
    if (structured) walkLayout<kSlotBinaryApplicationId>(bits, record, {data - 16, end});
    walkLayout<kSlotBinaryData>(bits, record, {data, end});
    if (radio) walkLayout<kSlotBinaryRadioStatus>(bits, record, {end, bits.size()});
    return message;
  }();
}

// 98xxxyyyy: a craft that belongs to a mothership.
bool isAuxiliaryCraft(std::uint32_t mmsi) { return mmsi / 10'000'000 == 98; }

Result<Message> decodeStaticData(const PayloadBits& bits, const Header& header) {
  if (bits.size() < 40) return shortMessage(header, 40);
  switch (*bits.unsignedAt(38, 2)) {
    case 0:
      if (bits.size() < 160) return shortMessage(header, 160, " part A");
      return decodeAs<Length{160, 168}, kStaticDataPartA>(bits, header);
    case 1:
      if (bits.size() < 168) return shortMessage(header, 168, " part B");
      if (isAuxiliaryCraft(header.mmsi))
        return decodeAs<Length{168, 168}, kStaticDataPartB, kPartBMothership>(bits, header);
      return decodeAs<Length{168, 168}, kStaticDataPartB, kPartBDimensions>(bits, header);
    default:
      return failure(DecodeFailure::kUnknownType,
                     "type 24 message of part number " + std::to_string(*bits.unsignedAt(38, 2)),
                     "24");
  }
}

}  // namespace

Result<Message> decode(std::string_view armoured, int fillBits) {
  Result<PayloadBits> bits = PayloadBits::fromArmoured(armoured, fillBits);
  if (!bits) return std::move(bits).error();
  return decode(*bits);
}

Result<Message> decode(const PayloadBits& bits) {
  Header header;
  header.bits = static_cast<std::uint16_t>(bits.size());
  if (bits.size() < kHeaderBits)
    return failure(DecodeFailure::kShortMessage,
                   "message of " + std::to_string(bits.size()) + " bits, shorter than its " +
                       std::to_string(kHeaderBits) + "-bit header",
                   bits.size() >= 6 ? std::to_string(*bits.unsignedAt(0, 6)) : std::string());
  walkLayout<kHeader>(bits, header, Window{0, PayloadBits::kCapacityBits, kHeaderBits});
  switch (header.type) {
    case 1:
    case 2:
    case 3:
      return decodeAs<Length{168, 168}, kPositionReport>(bits, header);
    case 4:
    case 11:
      return decodeAs<Length{168, 168}, kBaseStationReport>(bits, header);
    case 5:
      return decodeAs<Length{420, 424}, kStaticVoyageData>(bits, header);
    case 6:
      return decodeAs<Length{88, kToTheEnd}, kAddressedBinaryMessage>(bits, header);
    case 7:
    case 13:
      return decodeEntries(bits, header, kAcknowledgementEntries, kAcknowledgements);
    case 8:
      return decodeBinaryBroadcast(bits, header);
    case 9:
      return decodeAs<Length{168, 168}, kSarAircraftReport>(bits, header);
    case 10:
      return decodeAs<Length{72, 72}, kUtcInquiry>(bits, header);
    case 12:
      return decodeAs<Length{72, kToTheEnd}, kAddressedSafetyMessage>(bits, header);
    case 14:
      return decodeAs<Length{40, kToTheEnd}, kSafetyBroadcast>(bits, header);
    case 15:
      return decodeEntries(bits, header, kInterrogationEntries, kInterrogationRequests);
    case 16:
      return decodeEntries(bits, header, kAssignmentEntries, kAssignments);
    case 17:
      return decodeAs<Length{80, kToTheEnd}, kDgnssBroadcast>(bits, header);
    case 18:
      return decodeAs<Length{168, 168}, kClassBPositionReport>(bits, header);
    case 19:
      return decodeAs<Length{312, 312}, kExtendedClassBReport>(bits, header);
    case 20:
      return decodeEntries(bits, header, kReservationEntries, kReservations);
    case 21:
      return decodeAs<Length{272, 360}, kAidToNavigationReport>(bits, header);
    case 22:
      return decodeChannelManagement(bits, header);
    case 23:
      return decodeAs<Length{160, 160}, kGroupAssignment>(bits, header);
    case 24:
      return decodeStaticData(bits, header);
    case 25:
    case 26:
      return decodeSlotBinary(bits, header);
    case 27:
      return decodeAs<Length{96, 96}, kLongRangeReport>(bits, header);
    default:
      break;
  }
  const std::string type = std::to_string(header.type);
  return failure(DecodeFailure::kUnknownType, "unknown message type " + type, type);
}

}  // namespace navtap::ais
