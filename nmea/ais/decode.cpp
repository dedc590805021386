// decode(): the header, the type's length rule, then the walk of the type's layout.
#include "navtap/ais/decode.h"

#include <string>

#include "nmea/ais/layouts.h"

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

template <class Record, std::size_t... N>
Result<Message> decodeAs(const PayloadBits& bits, Header header, Length length,
                         const BitField<Record> (&... layouts)[N]) {
  if (bits.size() < length.fixed) return shortMessage(header, length.fixed);
  if (bits.size() > length.full)
    header.extraBits = static_cast<std::uint16_t>(bits.size() - length.full);
  Message message{header, Record{}};
  Record& record = std::get<Record>(message.body);
  (walkLayout(bits, layouts, record), ...);
  return message;
}

// 98xxxyyyy: a craft that belongs to a mothership.
bool isAuxiliaryCraft(std::uint32_t mmsi) { return mmsi / 10'000'000 == 98; }

Result<Message> decodeStaticData(const PayloadBits& bits, const Header& header) {
  if (bits.size() < 40) return shortMessage(header, 40);
  switch (*bits.unsignedAt(38, 2)) {
    case 0:
      if (bits.size() < 160) return shortMessage(header, 160, " part A");
      return decodeAs(bits, header, {160, 168}, kStaticDataPartA);
    case 1:
      if (bits.size() < 168) return shortMessage(header, 168, " part B");
      if (isAuxiliaryCraft(header.mmsi))
        return decodeAs(bits, header, {168, 168}, kStaticDataPartB, kPartBMothership);
      return decodeAs(bits, header, {168, 168}, kStaticDataPartB, kPartBDimensions);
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
  walkLayout(bits, kHeader, header);
  switch (header.type) {
    case 1:
    case 2:
    case 3:
      return decodeAs(bits, header, {168, 168}, kPositionReport);
    case 4:
    case 11:
      return decodeAs(bits, header, {168, 168}, kBaseStationReport);
    case 5:
      return decodeAs(bits, header, {420, 424}, kStaticVoyageData);
    case 9:
      return decodeAs(bits, header, {168, 168}, kSarAircraftReport);
    case 10:
      return decodeAs(bits, header, {72, 72}, kUtcInquiry);
    case 18:
      return decodeAs(bits, header, {168, 168}, kClassBPositionReport);
    case 19:
      return decodeAs(bits, header, {312, 312}, kExtendedClassBReport);
    case 21:
      return decodeAs(bits, header, {272, 360}, kAidToNavigationReport);
    case 24:
      return decodeStaticData(bits, header);
    case 27:
      return decodeAs(bits, header, {96, 96}, kLongRangeReport);
    default:
      break;
  }
  const std::string type = std::to_string(header.type);
  if (header.type >= 1 && header.type <= 27)
    return failure(DecodeFailure::kTypeNotDecoded, "type " + type + " messages are not decoded",
                   type);
  return failure(DecodeFailure::kUnknownType, "unknown message type " + type, type);
}

}  // namespace navtap::ais
