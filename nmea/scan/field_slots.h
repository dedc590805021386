// The parser's access to a FieldList's compact form: the cut of a sentence writes where each field
// starts straight from the scan's commas, and sets the list's size once at the end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "navtap/nmea/field_list.h"

namespace navtap::nmea::detail {

struct FieldSlots {
  // Starts that open() gives room for: one per field, and one past the last field's end.
  static constexpr std::size_t kCount = FieldList::kInline + 1;
  // Texts shorter than this fit the compact form whatever their fields.
  static constexpr std::size_t kMaxText = FieldList::kMaxStart;

  // Empties list and gives its kCount starts, counted from text, to be filled from the first on.
  static std::uint16_t* open(FieldList& list, const char* text) {
    list.text_ = text;  // the compact form: any views the list held are never read
    list.size_ = 0;
    return list.starts_.data();
  }
  // The compact list's place in its line, or nullptr for a list of views, and its starts.
  static const char* text(const FieldList& list) { return list.text_; }
  static const std::uint16_t* starts(const FieldList& list) { return list.starts_.data(); }
  // The first count + 1 starts are the list's count fields (count < kCount).
  static void close(FieldList& list, std::size_t count) {
    list.size_ = static_cast<std::uint32_t>(count);
  }
};

}  // namespace navtap::nmea::detail
