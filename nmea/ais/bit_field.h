// A message type's layout as data: one row per field, with where its bits are, what kind of
// number they hold and, for the fields a program wants converted, the scale and the raw values
// that mean "not available". walkLayout() reads every row of a layout into the type's record;
// each kind has its one conversion in convertField().
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

#include "navtap/ais/messages.h"
#include "navtap/ais/messages_binary.h"
#include "navtap/ais/payload.h"

namespace navtap::ais::detail {

enum class FieldKind : std::uint8_t {
  kUnsigned,
  kSigned,  // two's complement
  kText,    // width / 6 characters of 6-bit ASCII
  kRateOfTurn,
  kTextToEnd,  // the whole characters from offset to the end, at most width / 6
  kBitsToEnd,  // the bits from offset to the end, at most width
};

// A field read and converted, for the record's members to take what they hold.
struct FieldValue {
  std::int64_t raw = 0;
  std::optional<double> scaled;
  RateOfTurn turn;
  std::string_view rawText;    // as sent
  std::size_t textLength = 0;  // rawText's length without padding and trailing spaces
  // The bits of a kBitsToEnd field, for the member to copy.
  const PayloadBits* bits = nullptr;
  std::size_t bitOffset = 0;
  std::size_t bitCount = 0;
};

// The stretch of a message a layout reads: its offsets count from begin, and no row reads past end
// (the message's end, or a trailing field's start).
struct Window {
  std::size_t begin = 0;
  std::size_t end = PayloadBits::kCapacityBits;
};

inline constexpr std::int64_t kNoRawValue = std::numeric_limits<std::int64_t>::min();

template <class Record>
struct BitField {
  using Put = void (*)(Record&, const FieldValue&);
  std::string_view name;
  std::uint16_t offset;
  std::uint16_t width;
  FieldKind kind;
  Put raw;              // the member that takes the field as sent
  Put value = nullptr;  // the member that takes it converted, if any
  double scale = 1;     // value = raw * scale
  std::int64_t notAvailable = kNoRawValue;
  // The largest magnitude a raw value may have and stand for a value; beyond it, as for
  // notAvailable, the converted value is empty.
  std::int64_t validMagnitude = std::numeric_limits<std::int64_t>::max();
  double bias = 0;  // value = raw * scale + bias, for fields sent from a base (pressure, level)
};

template <class R, class T>
R recordOf(T R::*);
template <class R, class T>
T memberOf(T R::*);

template <class T>
inline constexpr bool kIsText = false;
template <std::size_t N>
inline constexpr bool kIsText<SixBitText<N>> = true;

// Puts what a FieldValue holds for the member's type into the member.
template <class T>
void assign(T& member, const FieldValue& value) {
  if constexpr (std::is_same_v<T, std::optional<double>>) {
    member = value.scaled;
  } else if constexpr (std::is_same_v<T, RateOfTurn>) {
    member = value.turn;
  } else if constexpr (std::is_same_v<T, bool>) {
    member = value.raw != 0;
  } else if constexpr (std::is_integral_v<T>) {
    member = static_cast<T>(value.raw);
  } else if constexpr (std::is_same_v<T, std::optional<std::uint32_t>>) {
    member = static_cast<std::uint32_t>(value.raw);
  } else if constexpr (std::is_same_v<T, BinaryData>) {
    const std::size_t n =
        value.bitCount < BinaryData::kCapacityBits ? value.bitCount : BinaryData::kCapacityBits;
    member = {};
    if (value.bits) value.bits->bitsAt(value.bitOffset, n, member.bytes.data());
    member.bits = static_cast<std::uint16_t>(n);
  } else {
    static_assert(kIsText<T>, "a member of a kind the layouts know");
    const std::size_t n =
        value.rawText.size() < member.raw.size() ? value.rawText.size() : member.raw.size();
    member = {};
    for (std::size_t i = 0; i < n; ++i) member.raw[i] = value.rawText[i];
    member.rawLength = static_cast<std::uint8_t>(n);
    member.length = static_cast<std::uint8_t>(value.textLength < n ? value.textLength : n);
  }
}

template <auto Member>
void put(decltype(recordOf(Member))& record, const FieldValue& value) {
  assign(record.*Member, value);
}
// The same for a member of the index-th entry of an array member (the slots of a type 20).
template <auto Array, std::size_t Index, auto Member>
void putEntry(decltype(recordOf(Array))& record, const FieldValue& value) {
  assign((record.*Array)[Index].*Member, value);
}

template <auto Member>
inline constexpr auto to = &put<Member>;
template <auto Array, std::size_t Index, auto Member>
inline constexpr auto toEntry = &putEntry<Array, Index, Member>;

// Reads one row of a layout laid over window; false when the row does not fit before the
// window's end (a text row then reads the whole characters there are; a row to the end, what
// there is).
template <class Record>
bool convertField(const PayloadBits& bits, const BitField<Record>& row, Window window,
                  FieldValue& out, char* textBuffer);

std::optional<double> scaledValue(std::int64_t raw, double scale, std::int64_t notAvailable,
                                  std::int64_t validMagnitude, double bias);
RateOfTurn rateOfTurn(std::int64_t raw);
// The characters of rawText a program wants: up to the first '@', trailing spaces dropped.
std::size_t trimmedLength(std::string_view rawText);

template <class Record>
bool convertField(const PayloadBits& bits, const BitField<Record>& row, Window window,
                  FieldValue& out, char* textBuffer) {
  const std::size_t end = window.end < bits.size() ? window.end : bits.size();
  const std::size_t offset = window.begin + row.offset;
  if (offset > end) return false;
  const std::size_t room = end - offset;
  switch (row.kind) {
    case FieldKind::kText:
    case FieldKind::kTextToEnd: {
      std::size_t count = row.width / 6;
      if (count > room / 6) count = room / 6;
      bits.textAt(offset, count, textBuffer);
      out.rawText = {textBuffer, count};
      out.textLength = trimmedLength(out.rawText);
      return true;
    }
    case FieldKind::kBitsToEnd:
      out.bits = &bits;
      out.bitOffset = offset;
      out.bitCount = room < row.width ? room : row.width;
      return true;
    case FieldKind::kUnsigned: {
      if (room < row.width) return false;
      const std::optional<std::uint64_t> raw = bits.unsignedAt(offset, row.width);
      if (!raw) return false;
      out.raw = static_cast<std::int64_t>(*raw);
      break;
    }
    case FieldKind::kSigned:
    case FieldKind::kRateOfTurn: {
      if (room < row.width) return false;
      const std::optional<std::int64_t> raw = bits.signedAt(offset, row.width);
      if (!raw) return false;
      out.raw = *raw;
      break;
    }
  }
  if (row.kind == FieldKind::kRateOfTurn)
    out.turn = rateOfTurn(out.raw);
  else
    out.scaled = scaledValue(out.raw, row.scale, row.notAvailable, row.validMagnitude, row.bias);
  return true;
}

// Every row of layout, laid over window, into record; a row past the window's end leaves its
// members as they are.
template <class Record, std::size_t N>
void walkLayout(const PayloadBits& bits, const BitField<Record> (&layout)[N], Record& record,
                Window window = {}) {
  char text[PayloadBits::kCapacityCharacters];
  for (const BitField<Record>& row : layout) {
    FieldValue value;
    if (!convertField(bits, row, window, value, text)) continue;
    row.raw(record, value);
    if (row.value) row.value(record, value);
  }
}

}  // namespace navtap::ais::detail
