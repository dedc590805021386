// A message type's layout as data: one row per field, with where its bits are, what kind of
// number they hold and, for the fields a program wants converted, the scale and the raw values
// that mean "not available". walkLayout() reads every row of a layout into the type's record;
// each kind has its one conversion in convertField().
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "navtap/ais/messages.h"
#include "navtap/ais/messages_binary.h"
#include "navtap/ais/payload.h"
#include "nmea/ais/bit_access.h"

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
  // Bits from the start of the message that the caller knows it has: a row within them, in a
  // window of the whole message, is read without a check.
  std::size_t present = 0;
};

inline constexpr std::int64_t kNoRawValue = std::numeric_limits<std::int64_t>::min();

template <class Record>
struct BitField {
  using Target = Record;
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

// The converted value of a number: empty for its not-available value and beyond its range.
inline std::optional<double> scaledValue(std::int64_t raw, double scale, std::int64_t notAvailable,
                                         std::int64_t validMagnitude, double bias) {
  if (raw == notAvailable) return std::nullopt;
  if ((raw < 0 ? -raw : raw) > validMagnitude) return std::nullopt;
  const double value = static_cast<double>(raw) * scale;
  return bias == 0 ? value : value + bias;  // no addition for the usual field, whose bias is 0
}

// Rate of turn from its indicator, as messages.h says.
inline RateOfTurn rateOfTurn(std::int64_t raw) {
  if (raw == -128) return {};
  if (raw == 127) return {Turning::kRightFast, std::nullopt};
  if (raw == -127) return {Turning::kLeftFast, std::nullopt};
  const double root = static_cast<double>(raw) / 4.733;
  return {Turning::kRate, raw < 0 ? -root * root : root * root};
}
// The characters of rawText a program wants: up to the first '@', trailing spaces dropped.
std::size_t trimmedLength(std::string_view rawText);

// Reads one row of a layout laid over window; false when the row does not fit before the
// window's end (a text row then reads the whole characters there are; a row to the end, what
// there is).
// Inlined wherever it is used: with a row known where the code is made (walkLayout<Layout>), the
// switch and the row's numbers fold away.
template <class Record>
[[gnu::always_inline]] inline bool convertField(const PayloadBits& bits,
                                                const BitField<Record>& row, Window window,
                                                FieldValue& out, char* textBuffer) {
  const std::size_t offset = window.begin + row.offset;
  // The bits from the row's start to the window's end; a row within the bits the caller knows
  // the message has (its type's fixed part) has its whole width without a check.
  std::size_t room = row.width;
  if (window.end < PayloadBits::kCapacityBits || offset + row.width > window.present) {
    const std::size_t end = window.end < bits.size() ? window.end : bits.size();
    if (offset > end) return false;
    room = end - offset;
  }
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
    case FieldKind::kUnsigned:
      if (room < row.width) return false;
      out.raw = static_cast<std::int64_t>(BitAccess::load(bits, offset, row.width));
      break;
    case FieldKind::kSigned:
    case FieldKind::kRateOfTurn:
      if (room < row.width) return false;
      out.raw = BitAccess::extend(BitAccess::load(bits, offset, row.width), row.width);
      break;
  }
  if (row.kind == FieldKind::kRateOfTurn)
    out.turn = rateOfTurn(out.raw);
  else
    out.scaled = scaledValue(out.raw, row.scale, row.notAvailable, row.validMagnitude, row.bias);
  return true;
}

// One row, laid over window, into record; a row past the window's end leaves its members as they
// are.
template <class Record>
[[gnu::always_inline]] inline void readRow(const PayloadBits& bits, const BitField<Record>& row,
                                           Window window, Record& record, char* textBuffer) {
  FieldValue value;
  if (!convertField(bits, row, window, value, textBuffer)) return;
  row.raw(record, value);
  if (row.value) row.value(record, value);
}

template <const auto& Layout, class Record, std::size_t... I>
[[gnu::always_inline]] inline void readRows(const PayloadBits& bits, Record& record, Window window,
                                            std::index_sequence<I...>) {
  char text[PayloadBits::kCapacityCharacters];
  (readRow(bits, Layout[I], window, record, text), ...);
}

// Every row of Layout, laid over window, into record: the rows unrolled and inlined where the
// layout is named, so that each one's kind, place and members, and a window of the whole message,
// are constants where they are used. The decoder's path for every table it names.
template <const auto& Layout, class Record>
[[gnu::always_inline]] inline void walkLayout(const PayloadBits& bits, Record& record,
                                              Window window = {}) {
  readRows<Layout>(bits, record, window, std::make_index_sequence<std::size(Layout)>{});
}

// The same for a table chosen while decoding (the entries of a type that repeats them).
template <class Record, std::size_t N>
void walkLayout(const PayloadBits& bits, const BitField<Record> (&layout)[N], Record& record,
                Window window = {}) {
  char text[PayloadBits::kCapacityCharacters];
  for (const BitField<Record>& row : layout) readRow(bits, row, window, record, text);
}

}  // namespace navtap::ais::detail
