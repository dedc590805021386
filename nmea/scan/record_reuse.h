// A decoder's record, made anew in the sentence's value, or reused when the value already holds
// one of its type (a stream reader lends back the last one, nmea/stream/record_stash.h): then the
// record is reset as if made anew, but its vectors are only cleared, so that they keep their
// capacity and a sentence no longer than the last of its type allocates nothing.
#pragma once

#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "navtap/nmea/records.h"
#include "nmea/types/layout.h"

namespace navtap::nmea::detail {

// The record of type R in out for a new sentence, whose vector members are members (pointers to
// std::vector members of R or of a record R derives from): made anew, or, when out already holds
// an R, reset as if made anew with those vectors only cleared, their capacity kept.
template <class R, class... M>
R& reuse(Decoded& out, M... members) {
  if (R* kept = std::get_if<R>(&out)) [[unlikely]] {
    R fresh;
    (((kept->*members).clear(), (fresh.*members).swap(kept->*members)), ...);
    *kept = std::move(fresh);
    return *kept;
  }
  return out.emplace<R>();
}

// Whether a table's row is a list or groups held in a std::vector.
template <class Row>
constexpr bool growingRow() {
  if constexpr (layout::kIsList<Row>) {
    return layout::kGrows<decltype(std::declval<typename Row::Record&>().*Row{}.items)>;
  } else if constexpr (layout::kIsGroups<Row>) {
    return layout::kGrows<decltype(std::declval<typename Row::Record&>().*Row{}.entries)>;
  } else {
    return false;
  }
}

// The vector member of a row that is a growing list or groups, as a tuple of one; of any other
// row, an empty tuple.
template <class Row>
constexpr auto growingMember(const Row& row) {
  if constexpr (!growingRow<Row>()) {
    return std::tuple<>();
  } else if constexpr (layout::kIsList<Row>) {
    return std::tuple(row.items);
  } else {
    return std::tuple(row.entries);
  }
}

// The record of type R for a new sentence, read by the table kRows: reuse() with the vector
// members of its growing rows; a table without one makes its record, with no test, as
// Parser::parse always does.
template <class R, const auto& kRows>
R& reuseRows(Decoded& out) {
  static constexpr auto kMembers =
      std::apply([](const auto&... rows) { return std::tuple_cat(growingMember(rows)...); }, kRows);
  if constexpr (std::tuple_size_v<decltype(kMembers)> == 0) {
    return out.emplace<R>();
  } else {
    return std::apply([&](auto... members) -> R& { return reuse<R>(out, members...); }, kMembers);
  }
}

}  // namespace navtap::nmea::detail
