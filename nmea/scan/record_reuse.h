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

// record made anew, its vector members (members) cleared with their capacity kept.
template <class R, class... V>
void renew(R& record, std::vector<V> R::*... members) {
  R fresh;
  (((record.*members).clear(), (fresh.*members).swap(record.*members)), ...);
  record = std::move(fresh);
}

// The record of type R in out for a new sentence, whose vector members are members.
template <class R, class... V>
R& reuse(Decoded& out, std::vector<V> R::*... members) {
  if (R* kept = std::get_if<R>(&out)) [[unlikely]] {
    renew(*kept, members...);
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

// The record of type R for a new sentence, read by the table kRows: reused when out holds one
// and the table has a growing row; else made, with no test, as Parser::parse always does.
template <class R, const auto& kRows>
R& reuseRows(Decoded& out) {
  using Rows = std::remove_cvref_t<decltype(kRows)>;
  constexpr bool kGrowing = []<std::size_t... I>(std::index_sequence<I...>) {
    return (growingRow<std::tuple_element_t<I, Rows>>() || ...);
  }
  (std::make_index_sequence<std::tuple_size_v<Rows>>{});
  if constexpr (kGrowing) {
    if (R* kept = std::get_if<R>(&out)) [[unlikely]] {
      R fresh;
      std::apply(
          [&](const auto&... rows) {
            auto keep = [&](const auto& row) {
              using Row = std::remove_cvref_t<decltype(row)>;
              if constexpr (growingRow<Row>()) {
                auto member = [&] {
                  if constexpr (layout::kIsList<Row>)
                    return row.items;
                  else
                    return row.entries;
                }();
                (kept->*member).clear();
                (fresh.*member).swap(kept->*member);
              }
            };
            (keep(rows), ...);
          },
          kRows);
      *kept = std::move(fresh);
      return *kept;
    }
  }
  return out.emplace<R>();
}

}  // namespace navtap::nmea::detail
