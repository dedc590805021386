// Writes a decoded value into its record member.
#pragma once

#include <optional>

namespace navtap::nmea {

// to = from, member by member. A plain assignment of a small optional that was just built makes
// g++ put it on the stack with two stores and copy it with one 16-byte load; that load cannot be
// forwarded from the two stores and waits for them to reach the cache, some 20 cycles a field.
template <class T>
inline void store(std::optional<T>& to, const std::optional<T>& from) {
  if (from) {
    to = *from;
  } else {
    to.reset();
  }
}

}  // namespace navtap::nmea
