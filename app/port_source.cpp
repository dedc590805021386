/*
 * Turns one serial read result into the chunk the line scanner consumes.
 */
#include "app/port_source.h"

#include <utility>

namespace navtap::app {

intake::Chunk PortSource::read(std::span<char> buffer) {
  serial::ReadResult r = port_.read(buffer);
  return intake::Chunk{r.count, std::move(r.error), false};
}

}  // namespace navtap::app
