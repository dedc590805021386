// A sentence type described once: its table of rows, one per field that the type examines, in
// field order, drives its decode (nmea/types/layout_read.h) and its writer
// (nmea/types/layout_write.h).
//
//   inline constexpr auto kRot = layout::fields<Rot>(
//       layout::number(1, "rate of turn", &Rot::rateOfTurn),
//       layout::enumeration(2, "status", &Rot::status, "AV"));
//   {"ROT", '$', layout::kind<Rot, layout::kRot>},   // its row in the type table
//
// Adding such a type takes its record (include/navtap/nmea/records_*.h and the Decoded variant),
// its table and its row in the type table; nothing else.
//
// The rows:
// - a field of a kind (text, enumeration, character set, integer, number, time, date, latitude,
//   longitude): its number, description, the letters it allows, the record member it fills, and
//   how it is written (its decimals or digits, from the type's format or fixed);
// - a unit: a constant letter that is written and never read (GGA's M beside the altitude);
// - a list: a run of text fields whose non-empty ones are kept (GSA's satellites, RTE's
//   waypoints);
// - groups: a table of its own read once per group of fields (GSV's satellite blocks, XDR's
//   measurements), as many as the sentence holds;
// - after groups: a field read only as the one after the last whole group (GSV's system ID);
// - the rest: the fields from one on, as sent, commas included (TXT's message).
// A row marked optional is a trailing field that later NMEA versions added or some devices leave
// out: read when the sentence has it, written when it or a later optional field holds a value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "navtap/nmea/records.h"
#include "navtap/nmea/values.h"
#include "nmea/fields/letter_set.h"

namespace navtap::nmea::layout {

enum class Kind {
  kText,
  kEnumeration,
  kCharacterSet,
  kInteger,
  kNumber,
  kTime,
  kDate,
  kLatitude,  // fields n and n + 1: the number and its hemisphere letter
  kLongitude,
  kUnit,  // written, never read
};

// The writer's widths of a record's fields when the record has no format of its own: a
// specialisation beside a table names the format struct (GgaFormat for Gga).
struct NoFormat {};
template <class R>
struct FormatOf {
  using type = NoFormat;
};

// One field of a record R. The members of the kinds with a value are std::optional, empty for an
// empty field.
template <class R>
struct Field {
  using Record = R;
  using Format = typename FormatOf<R>::type;

  std::size_t n = 0;  // for afterGroups, set by the read
  Kind kind = Kind::kText;
  std::string_view description;
  // kEnumeration: the allowed values, each one letter ("AV" allows A and V); kCharacterSet: the
  // allowed letters; kUnit: the letter written.
  std::string_view allowed;
  LetterSet set;
  bool optional = false;
  bool afterGroups = false;  // the field right after the last whole group, if it ends the sentence
  // Written: decimals (number, time, coordinate minutes) or least digits (integer); -1 for the
  // fewest that read back the same value. A format member overrides it.
  int width = -1;
  int Format::*formatWidth = nullptr;
  // kNumber: degrees on a circle, written as 0 where they would be written as 360.
  bool circular = false;
  // kInteger: the values a writer takes, when limited (ZDA's day 1 to 31); the read takes any.
  bool ranged = false;
  std::int64_t least = 0;
  std::int64_t most = 0;

  std::string_view R::*toText = nullptr;  // kText, kCharacterSet
  std::optional<char> R::*toLetter = nullptr;
  std::optional<std::int64_t> R::*toInteger = nullptr;
  std::optional<double> R::*toNumber = nullptr;  // kNumber, kLatitude, kLongitude; kUnit's value
  std::optional<Time> R::*toTime = nullptr;
  std::optional<Date> R::*toDate = nullptr;

  constexpr bool isCoordinate() const {
    return kind == Kind::kLatitude || kind == Kind::kLongitude;
  }
  constexpr std::size_t first() const { return n; }
  constexpr std::size_t last() const { return n + (isCoordinate() ? 1 : 0); }

  // Written with w decimals or digits, or with those of the format's member.
  constexpr Field written(int w) const {
    Field f = *this;
    f.width = w;
    return f;
  }
  constexpr Field written(int Format::*member) const {
    Field f = *this;
    f.formatWidth = member;
    return f;
  }
  // Degrees from 0 to 360 (a course, heading, bearing, wind direction): a value that rounds to
  // 360 is written as 0, the same direction (SentenceWriter::angle).
  constexpr Field circle() const {
    Field f = *this;
    f.circular = true;
    return f;
  }
  // Written only from least to most.
  constexpr Field within(std::int64_t low, std::int64_t high) const {
    Field f = *this;
    f.ranged = true;
    f.least = low;
    f.most = high;
    return f;
  }
};

template <class R>
constexpr Field<R> row(std::size_t n, Kind kind, std::string_view description,
                       std::string_view allowed = {}) {
  Field<R> f;
  f.n = n;
  f.kind = kind;
  f.description = description;
  f.allowed = allowed;
  f.set = LetterSet::of(allowed);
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
  f.width = 1;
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

// Fields n (the number) and n + 1 (the hemisphere letter), written as ddmm.mmmm N or S, and as
// dddmm.mmmm E or W; either reads a pair of any hemisphere, which the letter decides.
template <class R>
constexpr Field<R> latitude(std::size_t n, std::string_view description,
                            std::optional<double> R::*member) {
  Field<R> f = row<R>(n, Kind::kLatitude, description);
  f.toNumber = member;
  f.width = 4;
  return f;
}
template <class R>
constexpr Field<R> longitude(std::size_t n, std::string_view description,
                             std::optional<double> R::*member) {
  Field<R> f = row<R>(n, Kind::kLongitude, description);
  f.toNumber = member;
  f.width = 4;
  return f;
}

// A unit letter: written always, or, with a member, only when that member holds a value.
template <class R>
constexpr Field<R> unit(std::size_t n, std::string_view letter,
                        std::optional<double> R::*of = nullptr) {
  Field<R> f = row<R>(n, Kind::kUnit, {}, letter);
  f.toNumber = of;
  return f;
}

// Marks a trailing field that later NMEA versions added or some devices leave out.
template <class R>
constexpr Field<R> optional(Field<R> f) {
  f.optional = true;
  return f;
}

// The field right after the last whole group, read only when it is the sentence's last field.
template <class R>
constexpr Field<R> afterGroups(Field<R> f) {
  f.afterGroups = true;
  f.optional = true;
  return f;
}

// Text fields first to last (0: to the sentence's end), of which the non-empty ones are kept in
// items: a std::vector, or a std::array with count. plural and singular name them in a writer's
// refusal ("satellites used").
template <class R, class Items>
struct List {
  using Record = R;
  std::size_t firstField;
  std::size_t lastField;
  std::string_view description;
  Items R::*items;
  std::size_t R::*count = nullptr;
  std::string_view plural;
  std::string_view singular;

  constexpr std::size_t first() const { return firstField; }
  constexpr std::size_t last() const { return lastField; }
};

template <class R, class Items>
constexpr List<R, Items> list(std::size_t first, std::size_t last, std::string_view description,
                              Items R::*items, std::string_view plural = {},
                              std::string_view singular = {}) {
  return {first, last, description, items, nullptr, plural, singular};
}
template <class R, class Items>
constexpr List<R, Items> list(std::size_t first, std::size_t last, std::string_view description,
                              Items R::*items, std::size_t R::*count, std::string_view plural,
                              std::string_view singular) {
  return {first, last, description, items, count, plural, singular};
}

// Groups of size fields each, the first at field first, each read by the table kEntry into an
// entry of entries (a std::vector, or a std::array with count): group k only when the sentence
// reaches its last field, first + size * (k + 1) - 1, so an incomplete last group is ignored;
// with alwaysFirst, group 0 in any case (and a short sentence fails in it). No count field is
// compared with the groups present.
template <class R, class Entries, const auto& kEntry>
struct Groups {
  using Record = R;
  static constexpr const auto& kRows = kEntry;
  std::size_t firstField;
  std::size_t size;
  bool alwaysFirst;
  Entries R::*entries;
  std::size_t R::*count = nullptr;
  std::string_view plural;  // names them in a writer's refusal ("satellite blocks")

  constexpr std::size_t first() const { return firstField; }
  constexpr std::size_t last() const { return 0; }
};

template <const auto& kEntry, class R, class Entries>
constexpr Groups<R, Entries, kEntry> groups(std::size_t first, std::size_t size,
                                            Entries R::*entries, bool alwaysFirst = false) {
  return {first, size, alwaysFirst, entries, nullptr, {}};
}
template <const auto& kEntry, class R, class Entries>
constexpr Groups<R, Entries, kEntry> groups(std::size_t first, std::size_t size,
                                            Entries R::*entries, std::size_t R::*count,
                                            std::string_view plural) {
  return {first, size, false, entries, count, plural};
}

// The fields from first on, as one text with their commas, as the line has them.
template <class R>
struct Rest {
  using Record = R;
  std::size_t firstField;
  std::string_view description;
  std::string_view R::*toText;

  constexpr std::size_t first() const { return firstField; }
  constexpr std::size_t last() const { return 0; }
};

template <class R>
constexpr Rest<R> rest(std::size_t first, std::string_view description,
                       std::string_view R::*member) {
  return {first, description, member};
}

// Whether a list's items or a group's entries grow (a std::vector), rather than fill a std::array
// with a count beside it.
template <class T>
inline constexpr bool kGrows = requires(std::remove_cvref_t<T>& t) {
  t.emplace_back();
};

template <class T>
inline constexpr bool kIsField = false;
template <class R>
inline constexpr bool kIsField<Field<R>> = true;
template <class T>
inline constexpr bool kIsList = false;
template <class R, class I>
inline constexpr bool kIsList<List<R, I>> = true;
template <class T>
inline constexpr bool kIsGroups = false;
template <class R, class E, const auto& kE>
inline constexpr bool kIsGroups<Groups<R, E, kE>> = true;
template <class T>
inline constexpr bool kIsRest = false;
template <class R>
inline constexpr bool kIsRest<Rest<R>> = true;

// The table of a record's rows. The rows must be in ascending field order, a coordinate taking
// two fields, and a row without an end (groups, a list to the end, the rest) is followed only by
// an after-groups field: a table out of order does not compile, since its constant evaluation
// throws.
template <class R, class... Rows>
constexpr std::tuple<Rows...> fields(Rows... rows) {
  std::size_t last = 0;
  bool open = false;
  auto check = [&](const auto& r) {
    using Row = std::remove_cvref_t<decltype(r)>;
    if constexpr (kIsField<Row>) {
      if (r.afterGroups) {
        if (!open) throw "an after-groups field follows groups";
        return;
      }
    }
    if (open || r.first() <= last) throw "layout rows out of field order";
    last = r.last();
    open = last == 0;
  };
  (check(rows), ...);
  return {rows...};
}

template <const auto& kRows>
inline constexpr std::size_t kRowCount = std::tuple_size_v<std::remove_cvref_t<decltype(kRows)>>;

}  // namespace navtap::nmea::layout
