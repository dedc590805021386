// A number written as text, for the simulator's options and fault values.
#pragma once

#include <charconv>
#include <string_view>

namespace navtap::sim {

// Whether the whole of `text` is one number of type T, in std::from_chars's plain form (no
// leading '+', no spaces); if so, value takes it. An empty text is none.
template <class T>
bool numberOf(std::string_view text, T& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace navtap::sim
