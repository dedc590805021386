// Table-driven decoding. A sentence type whose fields are a plain sequence of kinds is described
// by a constexpr table of rows, one per examined field, and read by one loop:
//
//   inline constexpr auto kRot = layout::fields<Rot>({
//       layout::number(1, "rate of turn", &Rot::rateOfTurn),
//       layout::enumeration(2, "status", &Rot::status, "AV"),
//   });
//   {"ROT", '$', layout::decode<Rot, layout::kRot>},   // its row in the type table
//
// Adding such a type takes its record (include/navtap/nmea/records_*.h and the Decoded variant),
// its table and its row in the type table; nothing else.
//
// Rows are read in table order, which is ascending field order; a missing field fails at its
// turn with "index out of range", and the first error is kept by the FieldReader. Fields that
// have no row are never read. Repeating groups reuse the same rows with a field offset.
//
// decode() reads the rows in their plain forms first (readPlain, nmea/plain_fields.h), straight
// into the record, and when a field is not plain reads them again through the FieldReader
// (read), which alone decides the record or the error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/records.h"
#include "navtap/nmea/sentence.h"
#include "nmea/plain_fields.h"

namespace navtap::nmea::layout {

enum class Kind {
  kText,
  kEnumeration,
  kInteger,
  kNumber,
  kTime,
  kDate,
  kCoordinate,
  kCharacterSet
};

// One examined field of a record R: its number, kind, description and the member it fills. The
// members of the kinds with a value are std::optional, empty for an empty field.
template <class R>
struct Field {
  using Record = R;
  std::size_t n = 0;
  Kind kind = Kind::kText;
  std::string_view description;
  // kEnumeration: the allowed values, each one letter ("AV" allows A and V);
  // kCharacterSet: the allowed letters.
  std::string_view allowed;
  bool optional = false;  // a trailing field, read only when the field count reaches n
  std::string_view R::*toText = nullptr;  // kText, kCharacterSet
  std::optional<char> R::*toLetter = nullptr;
  std::optional<std::int64_t> R::*toInteger = nullptr;
  std::optional<double> R::*toNumber = nullptr;  // kNumber, kCoordinate
  std::optional<Time> R::*toTime = nullptr;
  std::optional<Date> R::*toDate = nullptr;
};

// A row without its member; the builders below set the one that its kind fills.
template <class R>
constexpr Field<R> row(std::size_t n, Kind kind, std::string_view description,
                       std::string_view allowed = {}) {
  Field<R> f;
  f.n = n;
  f.kind = kind;
  f.description = description;
  f.allowed = allowed;
  return f;
}

template <class R>
constexpr Field<R> text(std::size_t n, std::string_view description, std::string_view R::*member) {
  Field<R> f = row<R>(n, Kind::kText, description);
  f.toText = member;
  return f;
}

// Every allowed value of the navtap enumerations is a single letter or digit, so the set is
// written as one string of them.
template <class R>
constexpr Field<R> enumeration(std::size_t n, std::string_view description,
                               std::optional<char> R::*member, std::string_view letters) {
  Field<R> f = row<R>(n, Kind::kEnumeration, description, letters);
  f.toLetter = member;
  return f;
}

template <class R>
constexpr Field<R> characterSet(std::size_t n, std::string_view description,
                                std::string_view R::*member, std::string_view letters) {
  Field<R> f = row<R>(n, Kind::kCharacterSet, description, letters);
  f.toText = member;
  return f;
}

template <class R>
constexpr Field<R> integer(std::size_t n, std::string_view description,
                           std::optional<std::int64_t> R::*member) {
  Field<R> f = row<R>(n, Kind::kInteger, description);
  f.toInteger = member;
  return f;
}

template <class R>
constexpr Field<R> number(std::size_t n, std::string_view description,
                          std::optional<double> R::*member) {
  Field<R> f = row<R>(n, Kind::kNumber, description);
  f.toNumber = member;
  return f;
}

template <class R>
constexpr Field<R> time(std::size_t n, std::string_view description,
                        std::optional<Time> R::*member) {
  Field<R> f = row<R>(n, Kind::kTime, description);
  f.toTime = member;
  return f;
}

template <class R>
constexpr Field<R> date(std::size_t n, std::string_view description,
                        std::optional<Date> R::*member) {
  Field<R> f = row<R>(n, Kind::kDate, description);
  f.toDate = member;
  return f;
}

// Fields n (the number) and n + 1 (the hemisphere letter).
template <class R>
constexpr Field<R> coordinate(std::size_t n, std::string_view description,
                              std::optional<double> R::*member) {
  Field<R> f = row<R>(n, Kind::kCoordinate, description);
  f.toNumber = member;
  return f;
}

// Marks a trailing field that later NMEA versions added or some devices leave out.
template <class R>
constexpr Field<R> optional(Field<R> f) {
  f.optional = true;
  return f;
}

// The table of a record's rows. The rows must be in ascending field order, a coordinate taking
// two fields: a table out of order does not compile, since its constant evaluation throws.
template <class R, std::size_t N>
constexpr std::array<Field<R>, N> fields(const Field<R> (&rows)[N]) {
  for (std::size_t i = 1; i < N; ++i) {
    std::size_t last = rows[i - 1].n + (rows[i - 1].kind == Kind::kCoordinate ? 1 : 0);
    if (rows[i].n <= last) throw "layout rows out of field order";
  }
  return std::to_array(rows);
}

// Reads row f into record at field offset + its number; the row's kind is known at compile
// time, so only the branch it needs is compiled (no switch, and no member write that g++ would
// take for out of bounds in a branch never taken).
template <Kind kKind, class R, class Base>
void readRow(FieldReader& reader, const Field<Base>& f, R& record, std::size_t offset) {
  Base& target = record;
  const std::size_t n = offset + f.n;
  if (f.optional && reader.count() < n) return;
  if constexpr (kKind == Kind::kText) {
    target.*f.toText = reader.text(n, f.description);
  } else if constexpr (kKind == Kind::kEnumeration) {
    target.*f.toLetter = reader.enumeration(n, f.description, f.allowed);
  } else if constexpr (kKind == Kind::kCharacterSet) {
    target.*f.toText = reader.characterSet(n, f.description, f.allowed);
  } else if constexpr (kKind == Kind::kInteger) {
    target.*f.toInteger = reader.integer(n, f.description);
  } else if constexpr (kKind == Kind::kNumber) {
    target.*f.toNumber = reader.number(n, f.description);
  } else if constexpr (kKind == Kind::kTime) {
    target.*f.toTime = reader.time(n, f.description);
  } else if constexpr (kKind == Kind::kDate) {
    target.*f.toDate = reader.date(n, f.description);
  } else {
    target.*f.toNumber = reader.coordinate(n, f.description);
  }
}

// Reads the rows of the table kRows into record, each at field offset + row number, in order;
// stops at the first error, which the reader keeps. The loop unrolls over the constant table.
template <const auto& kRows, class R>
void read(FieldReader& reader, R& record, std::size_t offset = 0) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((reader.failed() ? void() : readRow<kRows[I].kind>(reader, kRows[I], record, offset)), ...);
  }
  (std::make_index_sequence<kRows.size()>{});
}

// The last field that the rows need: the highest of the rows that are not optional, a
// coordinate's hemisphere field included.
template <class R, std::size_t N>
constexpr std::size_t lastRequired(const std::array<Field<R>, N>& rows) {
  std::size_t last = 0;
  for (const Field<R>& f : rows) {
    if (!f.optional) last = f.n + (f.kind == Kind::kCoordinate ? 1 : 0);
  }
  return last;
}

// Row I of kRows in its plain form (nmea/plain_fields.h), at field offset + its number, into
// record; false when the field is not of that form.
template <const auto& kRows, std::size_t I, class R>
bool readPlainRow(const FieldList& fields, std::size_t count, R& record, std::size_t offset) {
  static constexpr const auto& f = kRows[I];
  static constexpr plain::LetterSet kAllowed = plain::LetterSet::of(f.allowed);
  auto& target = static_cast<typename std::remove_cvref_t<decltype(f)>::Record&>(record);
  const std::size_t n = offset + f.n;
  if constexpr (f.optional) {
    if (count < n) return true;
  }
  const std::string_view text = fields[n - 1];
  if constexpr (f.kind == Kind::kText) {
    target.*f.toText = text;
    return true;
  } else if constexpr (f.kind == Kind::kEnumeration) {
    return plain::letter(text, kAllowed, target.*f.toLetter);
  } else if constexpr (f.kind == Kind::kCharacterSet) {
    if (!plain::characterSet(text, kAllowed)) return false;
    target.*f.toText = text;
    return true;
  } else if constexpr (f.kind == Kind::kInteger) {
    return plain::integerField(text, target.*f.toInteger);
  } else if constexpr (f.kind == Kind::kNumber) {
    return plain::field(text, target.*f.toNumber, plain::decimal);
  } else if constexpr (f.kind == Kind::kTime) {
    return plain::field(text, target.*f.toTime, plain::time);
  } else if constexpr (f.kind == Kind::kDate) {
    return plain::field(text, target.*f.toDate, plain::date);
  } else {
    // An optional pair whose hemisphere field is missing is the checked read's error.
    if (f.optional && count <= n) return false;
    return plain::coordinate(text, fields[n], target.*f.toNumber);
  }
}

// The rows of kRows in their plain forms, each at field offset + its number, into a record just
// made; false at the first field that is not plain or is missing, with the record partly
// written, for the caller to reset and read again with read().
template <const auto& kRows, class R>
bool readPlain(const FieldList& fields, std::size_t count, R& record, std::size_t offset = 0) {
  if (count < offset + lastRequired(kRows)) return false;
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (readPlainRow<kRows, I>(fields, count, record, offset) && ...);
  }
  (std::make_index_sequence<kRows.size()>{});
}

// Repeating groups of size fields each, the first at field first: group k is read only when the
// field count reaches its last field, first + size * (k + 1) - 1, so an incomplete last group is
// ignored; with alwaysFirst, group 0 is read in any case (and a short sentence fails in it).
// There is no upper limit on k, and no count field is compared with the groups present.
template <const auto& kRows, class E>
void readGroups(FieldReader& reader, std::size_t first, std::size_t size, std::vector<E>& out,
                bool alwaysFirst = false) {
  for (std::size_t k = 0; !reader.failed(); ++k) {
    std::size_t start = first + size * k;
    if (reader.count() < start + size - 1 && !(alwaysFirst && k == 0)) return;
    E entry{};
    read<kRows>(reader, entry, start - 1);
    if (reader.failed()) return;
    out.push_back(entry);
  }
}

// The decoder of a record R that is read entirely by its table (R may add nothing to the
// record type the table names, as Bwc does to BearingDistance). The record is built in place,
// read in its plain forms first and, when a field is not plain, again through the reader.
// decodeRecord gives the record, for a decoder that does more with it (RMC signs its variation).
template <class R, const auto& kRows>
R& decodeRecord(FieldReader& reader, const Sentence& sentence, Decoded& out) {
  R& record = out.emplace<R>();
  if (readPlain<kRows>(sentence.fields, sentence.fields.size(), record)) return record;
  record = R{};
  read<kRows>(reader, record);
  return record;
}
template <class R, const auto& kRows>
void decode(FieldReader& reader, const Sentence& sentence, Decoded& out) {
  decodeRecord<R, kRows>(reader, sentence, out);
}

// The same decode through the reader alone, which the tests hold decode to.
template <class R, const auto& kRows>
void decodeChecked(FieldReader& reader, const Sentence&, Decoded& out) {
  read<kRows>(reader, out.emplace<R>());
}

}  // namespace navtap::nmea::layout
