// The decode of a table (nmea/types/layout.h): its rows read in order, each field by the one
// conversion of its kind straight into the record member, and the first error kept by the
// FieldReader, which then stops the read. A missing field fails at its turn with "index out of
// range", so the first error is always the lowest-numbered bad field's. Fields without a row are
// never read.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/records.h"
#include "navtap/nmea/sentence.h"
#include "nmea/fields/coordinate.h"
#include "nmea/fields/integer.h"
#include "nmea/fields/letter_set.h"
#include "nmea/fields/number.h"
#include "nmea/fields/time_date.h"
#include "nmea/scan/field_slots.h"
#include "nmea/scan/record_reuse.h"
#include "nmea/types/layout.h"

namespace navtap::nmea::layout {

namespace detail {

// Gives member, an empty optional of a record just made, the value v: a new optional made in its
// place (the old one has no destructor to run), where an assignment would first test whether
// the member holds a value.
template <class T, class V>
inline void fill(std::optional<T>& member, V v) {
  static_assert(std::is_trivially_destructible_v<std::optional<T>>);
  std::construct_at(&member, static_cast<T>(v));
}

// Records "index out of range" for field n; false, to stop the read.
inline bool missing(FieldReader& reader, std::size_t n, std::string_view description) {
  reader.failField(n, description, navtap::FieldReason::kIndexOutOfRange);
  return false;
}

// Records the field's text as refused; false, to stop the read.
inline bool refused(FieldReader& reader, std::size_t n, std::string_view description,
                    std::string_view text) {
  reader.failField(n, description, text);
  return false;
}

// A value field: empty is no value; otherwise convert's value, or the text refused.
template <class T, class Convert>
[[gnu::always_inline]] inline bool value(FieldReader& reader, std::size_t n,
                                         std::string_view description, std::string_view text,
                                         std::optional<T>& member, Convert convert) {
  if (text.empty()) return true;
  T v;
  if (!convert(text, v)) [[unlikely]]
    return refused(reader, n, description, text);
  fill(member, v);
  return true;
}

}  // namespace detail

template <const auto& kRows, class R>
bool read(FieldReader& reader, R& record, std::size_t offset = 0);

// The last field that the rows need: the highest of the fields and fixed lists that are not
// optional, a coordinate's hemisphere field included.
template <const auto& kRows>
constexpr std::size_t lastRequired() {
  std::size_t last = 0;
  std::apply(
      [&](const auto&... rows) {
        auto take = [&](const auto& r) {
          using Row = std::remove_cvref_t<decltype(r)>;
          if constexpr (kIsField<Row>) {
            if (!r.optional && r.kind != Kind::kUnit) last = r.last();
          } else if constexpr (kIsList<Row>) {
            if (r.last() != 0) last = r.last();
          }
        };
        (take(rows), ...);
      },
      kRows);
  return last;
}

// Row I of kRows at field offset + its number, into record; false when the read stops there.
// With kComplete, the sentence has every field that the rows need. next is the field after the
// last whole group, for an after-groups field.
template <const auto& kRows, bool kComplete, std::size_t I, class R>
[[gnu::always_inline]] inline bool readRow(FieldReader& reader, R& record, std::size_t offset,
                                           std::size_t count, std::size_t& next) {
  static constexpr const auto& f = std::get<I>(kRows);
  using Row = std::remove_cvref_t<decltype(f)>;
  auto& target = static_cast<typename Row::Record&>(record);

  if constexpr (kIsField<Row>) {
    if constexpr (f.kind == Kind::kUnit) {
      return true;
    } else {
      std::size_t n = offset + f.n;
      if constexpr (f.afterGroups) {
        n = next;
        if (count != n) return true;
      }
      if constexpr (f.optional) {
        if (count < n) return true;
      }
      // A coordinate's pair fails under its first field's number when either field is missing.
      if constexpr (!kComplete || f.optional) {
        if (count < n + (f.isCoordinate() ? 1 : 0)) [[unlikely]]
          return detail::missing(reader, n, f.description);
      }
      const std::string_view text = reader.field(n);
      if constexpr (f.kind == Kind::kText) {
        target.*f.toText = text;
        return true;
      } else if constexpr (f.kind == Kind::kCharacterSet) {
        if (!allIn(text, f.set)) return detail::refused(reader, n, f.description, text);
        target.*f.toText = text;
        return true;
      } else if constexpr (f.kind == Kind::kEnumeration) {
        return detail::value(reader, n, f.description, text, target.*f.toLetter,
                             [](std::string_view t, char& v) { return toLetter(t, f.set, v); });
      } else if constexpr (f.kind == Kind::kInteger) {
        return detail::value(reader, n, f.description, text, target.*f.toInteger,
                             [](std::string_view t, std::int64_t& v) { return toInteger(t, v); });
      } else if constexpr (f.kind == Kind::kNumber) {
        return detail::value(reader, n, f.description, text, target.*f.toNumber,
                             [](std::string_view t, double& v) { return toNumber(t, v); });
      } else if constexpr (f.kind == Kind::kTime) {
        return detail::value(reader, n, f.description, text, target.*f.toTime,
                             [](std::string_view t, Time& v) { return toTime(t, v); });
      } else if constexpr (f.kind == Kind::kDate) {
        return detail::value(reader, n, f.description, text, target.*f.toDate,
                             [](std::string_view t, Date& v) { return toDate(t, v); });
      } else {
        const std::string_view hemisphere = reader.field(n + 1);
        // Two empty fields are a position the talker does not have.
        if (text.empty() && hemisphere.empty()) return true;
        double v;
        navtap::FieldReason why = navtap::FieldReason::kNone;
        if (!toCoordinate(text, hemisphere, v, why)) [[unlikely]] {
          reader.failCoordinate(n, f.description, text, hemisphere, why);
          return false;
        }
        detail::fill(target.*f.toNumber, v);
        return true;
      }
    }
  } else if constexpr (kIsList<Row>) {
    const std::size_t last = f.last() == 0 ? count : offset + f.last();
    for (std::size_t n = offset + f.first(); n <= last; ++n) {
      if (n > count) return detail::missing(reader, n, f.description);
      const std::string_view text = reader.field(n);
      if (text.empty()) continue;
      if constexpr (kGrows<decltype(target.*f.items)>) {
        (target.*f.items).push_back(text);
      } else {
        (target.*f.items)[(target.*f.count)++] = text;
      }
    }
    return true;
  } else if constexpr (kIsGroups<Row>) {
    auto& entries = target.*f.entries;
    std::size_t k = 0;
    for (;; ++k) {
      const std::size_t start = offset + f.first() + f.size * k;
      if constexpr (kGrows<decltype(entries)>) {
        if (count < start + f.size - 1 && !(f.alwaysFirst && k == 0)) break;
        if (!read<Row::kRows>(reader, entries.emplace_back(), start - 1)) return false;
      } else {
        if (k == entries.size() || count < start + f.size - 1) break;
        if (!read<Row::kRows>(reader, entries[k], start - 1)) return false;
        ++(target.*f.count);
      }
    }
    next = offset + f.first() + f.size * k;
    return true;
  } else {
    static_assert(kIsRest<Row>);
    const std::size_t n = offset + f.first();
    if (count < n) return true;
    // The fields are views of one body, in order, so fields n to the last span the text exactly
    // as it was sent, commas included.
    const char* first = reader.field(n).data();
    const std::string_view last = reader.field(count);
    target.*f.toText =
        std::string_view(first, static_cast<std::size_t>(last.data() + last.size() - first));
    return true;
  }
}

// Rows at and after row at, each through its full conversions; false at the first error.
template <const auto& kRows, bool kComplete, class R, std::size_t... I>
[[gnu::noinline]] bool fullFrom(FieldReader& reader, R& record, std::size_t offset,
                                std::size_t count, std::size_t next, std::size_t at,
                                std::index_sequence<I...>) {
  bool ok = true;
  ((ok = ok && (I < at || readRow<kRows, kComplete, I>(reader, record, offset, count, next))), ...);
  return ok;
}

// The fields of a compact list (navtap/nmea/field_list.h), its place and starts taken once.
struct CompactFields {
  const char* text;
  const std::uint16_t* starts;

  // Field n, 1 <= n <= the count.
  std::string_view at(std::size_t n) const {
    return {text + starts[n - 1], static_cast<std::size_t>(starts[n] - 1u - starts[n - 1])};
  }
};

// How the first step of a row went: done, or the row needs its full conversion (the field is not
// of its plain form, or is missing), or the read has failed (a group's error, kept).
enum class Step { kDone, kFull, kFailed };

// A value field of kind kKind in its plain form into member: empty is no value.
template <Kind kKind, class T>
[[gnu::always_inline]] inline Step plainValue(std::string_view text, std::optional<T>& member,
                                              LetterSet set) {
  if (text.empty()) return Step::kDone;
  T v;
  bool plain;
  if constexpr (kKind == Kind::kEnumeration) {
    plain = toLetter(text, set, v);
  } else if constexpr (kKind == Kind::kInteger) {
    plain = nmea::detail::plainInteger(text, v);
  } else if constexpr (kKind == Kind::kNumber) {
    plain = nmea::detail::plainDecimal(text, v);
  } else if constexpr (kKind == Kind::kTime) {
    plain = toTime(text, v);
  } else {
    plain = nmea::detail::plainDate(text, v);
  }
  if (!plain) return Step::kFull;
  detail::fill(member, v);
  return Step::kDone;
}

// Row I of kRows in the plain forms of its fields, which the conversions take first: done when
// every field of the row is plain. A group's entries are read whole, by their own table.
template <const auto& kRows, bool kComplete, std::size_t I, class R>
[[gnu::always_inline]] inline Step plainRow(FieldReader& reader, R& record, std::size_t offset,
                                            std::size_t count, CompactFields fields,
                                            std::size_t& next) {
  static constexpr const auto& f = std::get<I>(kRows);
  using Row = std::remove_cvref_t<decltype(f)>;
  auto& target = static_cast<typename Row::Record&>(record);

  if constexpr (kIsField<Row>) {
    if constexpr (f.kind == Kind::kUnit) {
      return Step::kDone;
    } else {
      std::size_t n = offset + f.n;
      if constexpr (f.afterGroups) {
        n = next;
        if (count != n) return Step::kDone;
      }
      if constexpr (f.optional) {
        if (count < n) return Step::kDone;
      }
      if constexpr (!kComplete || f.optional) {
        if (count < n + (f.isCoordinate() ? 1 : 0)) return Step::kFull;
      }
      const std::string_view text = fields.at(n);
      if constexpr (f.kind == Kind::kText) {
        target.*f.toText = text;
        return Step::kDone;
      } else if constexpr (f.kind == Kind::kCharacterSet) {
        if (!allIn(text, f.set)) return Step::kFull;
        target.*f.toText = text;
        return Step::kDone;
      } else if constexpr (f.kind == Kind::kEnumeration) {
        return plainValue<f.kind>(text, target.*f.toLetter, f.set);
      } else if constexpr (f.kind == Kind::kInteger) {
        return plainValue<f.kind>(text, target.*f.toInteger, f.set);
      } else if constexpr (f.kind == Kind::kNumber) {
        return plainValue<f.kind>(text, target.*f.toNumber, f.set);
      } else if constexpr (f.kind == Kind::kTime) {
        return plainValue<f.kind>(text, target.*f.toTime, f.set);
      } else if constexpr (f.kind == Kind::kDate) {
        return plainValue<f.kind>(text, target.*f.toDate, f.set);
      } else {
        const std::string_view hemisphere = fields.at(n + 1);
        if (text.empty() && hemisphere.empty()) return Step::kDone;
        double v;
        if (!nmea::detail::plainCoordinate(text, hemisphere, v)) return Step::kFull;
        detail::fill(target.*f.toNumber, v);
        return Step::kDone;
      }
    }
  } else if constexpr (kIsList<Row>) {
    // Nothing is kept before every field of the list is known to be there.
    const std::size_t last = f.last() == 0 ? count : offset + f.last();
    if (count < last) return Step::kFull;
    for (std::size_t n = offset + f.first(); n <= last; ++n) {
      const std::string_view text = fields.at(n);
      if (text.empty()) continue;
      if constexpr (kGrows<decltype(target.*f.items)>) {
        (target.*f.items).push_back(text);
      } else {
        (target.*f.items)[(target.*f.count)++] = text;
      }
    }
    return Step::kDone;
  } else if constexpr (kIsGroups<Row>) {
    return readRow<kRows, kComplete, I>(reader, record, offset, count, next) ? Step::kDone
                                                                             : Step::kFailed;
  } else {
    readRow<kRows, kComplete, I>(reader, record, offset, count, next);
    return Step::kDone;
  }
}

// The rows in their plain forms while they have them; from the first row that does not, each
// row through its full conversions, which alone decide its value or the error.
template <const auto& kRows, bool kComplete, class R, std::size_t... I>
[[gnu::always_inline]] inline bool readEach(FieldReader& reader, R& record, std::size_t offset,
                                            std::size_t count, CompactFields fields,
                                            std::index_sequence<I...>) {
  std::size_t next = 0;
  std::size_t at = 0;
  Step step = Step::kDone;
  const bool plain = (((step = plainRow<kRows, kComplete, I>(reader, record, offset, count, fields,
                                                             next)) == Step::kDone ||
                       (at = I, false)) &&
                      ...);
  if (plain) [[likely]]
    return true;
  if (step == Step::kFailed) return false;
  return fullFrom<kRows, kComplete>(reader, record, offset, count, next, at,
                                    std::index_sequence<I...>{});
}
// The rows of a sentence that has every field they need, in a compact list.
template <const auto& kRows, class R>
[[gnu::always_inline]] inline bool readRows(FieldReader& reader, R& record, std::size_t offset,
                                            std::size_t count, CompactFields fields) {
  return readEach<kRows, true>(reader, record, offset, count, fields,
                               std::make_index_sequence<kRowCount<kRows>>{});
}

// Reads the rows of the table kRows into record, each at field offset + its number, in order;
// false at the first error, which the reader keeps. The usual sentence, a compact list with every
// field its rows need (one comparison shows it), is read in the plain forms first.
template <const auto& kRows, class R>
bool read(FieldReader& reader, R& record, std::size_t offset) {
  const std::size_t count = reader.count();
  const FieldList& list = reader.fields();
  const char* const text = nmea::detail::FieldSlots::text(list);
  if (text != nullptr && count >= offset + lastRequired<kRows>()) [[likely]]
    return readRows<kRows>(reader, record, offset, count,
                           CompactFields{text, nmea::detail::FieldSlots::starts(list)});
  return fullFrom<kRows, false>(reader, record, offset, count, 0, 0,
                                std::make_index_sequence<kRowCount<kRows>>{});
}

// The decoder of a record R that is read entirely by its table (R may add nothing to the record
// type the table names, as Bwc does to BearingDistance), built in place, or reset in place with its
// vectors' capacity kept when out already holds one (nmea/scan/record_reuse.h). decodeRecord gives
// the record, for a decoder that does more with it (RMC signs its variation).
template <class R, const auto& kRows>
[[gnu::flatten]] R& decodeRecord(FieldReader& reader, const Sentence&, Decoded& out) {
  R& record = nmea::detail::reuseRows<R, kRows>(out);
  read<kRows>(reader, record);
  return record;
}
template <class R, const auto& kRows>
[[gnu::flatten]] void decode(FieldReader& reader, const Sentence& sentence, Decoded& out) {
  decodeRecord<R, kRows>(reader, sentence, out);
}

}  // namespace navtap::nmea::layout
