// The writer of a table (nmea/types/layout.h): a record's fields in their order, each by its row's
// kind and width, with empty fields where the table has no row. Before anything is written, the
// values that no field can carry are refused: an integer out of its row's range, a character-set
// text with another letter, more list items or groups than the record's array holds, an empty
// list item (it would not read back).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "navtap/nmea/records.h"
#include "navtap/nmea/writer.h"
#include "navtap/result.h"
#include "nmea/types/layout.h"

namespace navtap::nmea::layout {

namespace detail {

// The refusal of a record's values before its sentence is written.
inline navtap::Error cannotWrite(std::string_view address, const std::string& what) {
  return navtap::Error{"nmea: cannot write " + std::string(address) + what};
}

// Whether row f holds a value in record, for the optional fields: one is written when it or a
// later optional field holds one.
template <const auto& kRows, std::size_t I, class R>
bool holds(const R& record) {
  static constexpr const auto& f = std::get<I>(kRows);
  using Row = std::remove_cvref_t<decltype(f)>;
  if constexpr (kIsField<Row>) {
    const auto& target = static_cast<const typename Row::Record&>(record);
    if constexpr (f.kind == Kind::kText || f.kind == Kind::kCharacterSet) {
      return !(target.*f.toText).empty();
    } else if constexpr (f.kind == Kind::kEnumeration) {
      return (target.*f.toLetter).has_value();
    } else if constexpr (f.kind == Kind::kInteger) {
      return (target.*f.toInteger).has_value();
    } else if constexpr (f.kind == Kind::kTime) {
      return (target.*f.toTime).has_value();
    } else if constexpr (f.kind == Kind::kDate) {
      return (target.*f.toDate).has_value();
    } else if constexpr (f.kind == Kind::kUnit) {
      if constexpr (f.toNumber == nullptr) {
        return false;
      } else {
        return (target.*f.toNumber).has_value();
      }
    } else {
      return (target.*f.toNumber).has_value();
    }
  } else {
    return false;
  }
}

template <const auto& kRows, std::size_t I, class R>
bool laterHolds(const R& record) {
  return [&]<std::size_t... J>(std::index_sequence<J...>) {
    return (holds<kRows, I + J>(record) || ...);
  }
  (std::make_index_sequence<kRowCount<kRows> - I>{});
}

// The width of row f: the format's member, or the row's own.
template <class Row, class F>
int widthOf(const Row& f, const F& format) {
  if constexpr (std::is_same_v<F, typename Row::Format>) {
    if (f.formatWidth) return format.*f.formatWidth;
  }
  return f.width;
}

// The fewest decimals (0 to 3) that keep a time's millisecond.
inline int timeDecimals(const std::optional<Time>& t) {
  if (!t || t->millisecond % 1000 == 0) return 0;
  if (t->millisecond % 100 == 0) return 1;
  if (t->millisecond % 10 == 0) return 2;
  return 3;
}

// The checks of the rows of kRows over record, in order: success or the first refusal.
template <const auto& kRows, class R>
navtap::Result<void> check(std::string_view address, const R& record);

template <const auto& kRows, std::size_t I, class R>
navtap::Result<void> checkRow(std::string_view address, const R& record) {
  static constexpr const auto& f = std::get<I>(kRows);
  using Row = std::remove_cvref_t<decltype(f)>;
  const auto& target = static_cast<const typename Row::Record&>(record);
  if constexpr (kIsField<Row>) {
    if constexpr (f.kind == Kind::kInteger && f.ranged) {
      const auto& v = target.*f.toInteger;
      if (v && (*v < f.least || *v > f.most)) {
        return cannotWrite(address, " " + std::string(f.description) + " " + std::to_string(*v) +
                                        ": not in " + std::to_string(f.least) + " to " +
                                        std::to_string(f.most));
      }
    } else if constexpr (f.kind == Kind::kCharacterSet) {
      const std::string_view v = target.*f.toText;
      if (!allIn(v, f.set)) {
        return cannotWrite(address, " " + std::string(f.description) + " '" + std::string(v) +
                                        "': each letter is one of " + std::string(f.allowed));
      }
    }
  } else if constexpr (kIsList<Row>) {
    const auto& items = target.*f.items;
    std::size_t size = items.size();
    if constexpr (!kGrows<decltype(items)>) {
      size = target.*f.count;
      if (size > items.size()) {
        return cannotWrite(address, ": " + std::to_string(size) + " " + std::string(f.plural) +
                                        " (at most " + std::to_string(items.size()) + ")");
      }
    }
    // The read keeps the non-empty fields only: an empty one would not come back.
    for (std::size_t i = 0; i < size; ++i) {
      if (items[i].empty()) {
        return cannotWrite(address, ": " + std::string(f.singular) + " " + std::to_string(i + 1) +
                                        " has no identifier");
      }
    }
  } else if constexpr (kIsGroups<Row>) {
    const auto& entries = target.*f.entries;
    std::size_t size = entries.size();
    if constexpr (!kGrows<decltype(entries)>) {
      size = target.*f.count;
      if (size > entries.size()) {
        return cannotWrite(address, ": " + std::to_string(size) + " " + std::string(f.plural) +
                                        " (at most " + std::to_string(entries.size()) + ")");
      }
    }
    for (std::size_t k = 0; k < size; ++k) {
      if (auto checked = check<Row::kRows>(address, entries[k]); !checked) return checked;
    }
  }
  return {};
}

template <const auto& kRows, class R>
navtap::Result<void> check(std::string_view address, const R& record) {
  navtap::Result<void> result;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((result = checkRow<kRows, I>(address, record), result.has_value()) && ...);
  }
  (std::make_index_sequence<kRowCount<kRows>>{});
  return result;
}

// Writes the rows of kRows from record into w, the first at field offset + 1; written counts
// the fields written so far, for the empty fields of a gap.
template <const auto& kRows, class R, class F>
void writeRows(SentenceWriter& w, const R& record, const F& format, std::size_t offset,
               std::size_t& written);

template <const auto& kRows, std::size_t I, class R, class F>
void writeRow(SentenceWriter& w, const R& record, const F& format, std::size_t offset,
              std::size_t& written) {
  static constexpr const auto& f = std::get<I>(kRows);
  using Row = std::remove_cvref_t<decltype(f)>;
  const auto& target = static_cast<const typename Row::Record&>(record);
  if constexpr (kIsField<Row>) {
    if constexpr (f.optional) {
      if (!laterHolds<kRows, I>(record)) return;
    }
    if constexpr (!f.afterGroups) {
      for (; written + 1 < offset + f.n; ++written) w.text({});
    }
    const int width = widthOf(f, format);
    if constexpr (f.kind == Kind::kText || f.kind == Kind::kCharacterSet) {
      w.text(target.*f.toText, f.description);
    } else if constexpr (f.kind == Kind::kEnumeration) {
      w.enumeration(target.*f.toLetter, f.allowed, f.description);
    } else if constexpr (f.kind == Kind::kInteger) {
      w.integer(target.*f.toInteger, width, f.description);
    } else if constexpr (f.kind == Kind::kNumber && f.circular) {
      w.angle(target.*f.toNumber, width, f.description);
    } else if constexpr (f.kind == Kind::kNumber) {
      w.number(target.*f.toNumber, width, f.description);
    } else if constexpr (f.kind == Kind::kTime) {
      w.time(target.*f.toTime, width < 0 ? timeDecimals(target.*f.toTime) : width, f.description);
    } else if constexpr (f.kind == Kind::kDate) {
      w.date(target.*f.toDate, f.description);
    } else if constexpr (f.kind == Kind::kLatitude) {
      w.latitude(target.*f.toNumber, width, f.description);
    } else if constexpr (f.kind == Kind::kLongitude) {
      w.longitude(target.*f.toNumber, width, f.description);
    } else if constexpr (f.toNumber == nullptr) {
      w.text(f.allowed);
    } else {
      w.text((target.*f.toNumber).has_value() ? f.allowed : std::string_view());
    }
    written += f.isCoordinate() ? 2 : 1;
  } else if constexpr (kIsList<Row>) {
    for (; written + 1 < offset + f.first(); ++written) w.text({});
    const auto& items = target.*f.items;
    if constexpr (kGrows<decltype(items)>) {
      for (std::string_view item : items) w.text(item, f.description);
      written += items.size();
    } else {
      // A list of fixed length: the items first, then empty fields up to its last.
      const std::size_t count = target.*f.count;
      for (std::size_t i = 0; i < items.size(); ++i) {
        w.text(i < count ? items[i] : std::string_view(), f.description);
      }
      written += items.size();
    }
  } else if constexpr (kIsGroups<Row>) {
    for (; written + 1 < offset + f.first(); ++written) w.text({});
    const auto& entries = target.*f.entries;
    std::size_t size = entries.size();
    if constexpr (!kGrows<decltype(entries)>) size = target.*f.count;
    for (std::size_t k = 0; k < size; ++k) {
      std::size_t inGroup = 0;
      writeRows<Row::kRows>(w, entries[k], format, 0, inGroup);
      for (; inGroup < f.size; ++inGroup) w.text({});
      written += f.size;
    }
  } else {
    static_assert(kIsRest<Row>);
    for (; written + 1 < offset + f.first(); ++written) w.text({});
    w.fields(target.*f.toText, f.description);
  }
}

template <const auto& kRows, class R, class F>
void writeRows(SentenceWriter& w, const R& record, const F& format, std::size_t offset,
               std::size_t& written) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (writeRow<kRows, I>(w, record, format, offset, written), ...);
  }
  (std::make_index_sequence<kRowCount<kRows>>{});
}

}  // namespace detail

// Appends record's sentence to out: start, address, the fields of kRows with format's widths,
// checksum and, unless the options leave it out, CR LF. A refusal leaves out as it was.
template <const auto& kRows, class R, class F>
navtap::Result<void> write(std::string& out, char start, std::string_view address, const R& record,
                           const F& format, WriteOptions options) {
  if (auto checked = detail::check<kRows>(address, record); !checked) return checked;
  SentenceWriter w(out, start, address, options);
  std::size_t written = 0;
  detail::writeRows<kRows>(w, record, format, 0, written);
  return w.finish();
}

// The writer of a type's row in the type table: record holds R; the widths are those of R's
// format, or the fewest that read back.
template <class R, const auto& kRows>
navtap::Result<void> writeRecord(std::string& out, char start, std::string_view address,
                                 const Decoded& record, WriteOptions options) {
  return write<kRows>(out, start, address, std::get<R>(record), typename FormatOf<R>::type{},
                      options);
}

}  // namespace navtap::nmea::layout
