/*
 * Exchanges a value with its slot's spare by three moves, so a vector's buffer changes hands
 * without copying its elements.
 */
#include "nmea/stream/record_stash.h"

#include <utility>

namespace navtap::nmea::detail {

void RecordStash::trade(int slot, Decoded& value) {
  Decoded& spare = spare_[static_cast<std::size_t>(slot)];
  Decoded held(std::move(spare));
  spare = std::move(value);
  value = std::move(held);
}

}  // namespace navtap::nmea::detail
