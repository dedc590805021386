// The parser's access to a FieldList's inline slots: the cut of a sentence writes each field
// where it stays, with its count in a register, and sets the list's size once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "navtap/nmea/field_list.h"

namespace navtap::nmea::detail {

struct FieldSlots {
  static constexpr std::size_t kCount = FieldList::kInline;

  // Empties list and gives its kCount inline slots, to be filled from the first on.
  static std::string_view* open(FieldList& list) {
    list.spill_.clear();
    list.size_ = 0;
    return list.inline_;
  }
  // The first count slots (count <= kCount) are the list's fields.
  static void close(FieldList& list, std::size_t count) {
    list.size_ = static_cast<std::uint32_t>(count);
  }
};

}  // namespace navtap::nmea::detail
