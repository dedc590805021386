// The open serial port as the line scanner's byte source.
#pragma once

#include "intake/byte_source.h"
#include "serial/port.h"

namespace navtap::app {

class PortSource : public intake::ByteSource {
 public:
  explicit PortSource(serial::Port& port) : port_(port) {}

  // One read of the port: its count and error as they are. A port never ends its stream, so
  // endOfStream is never set; a hang-up arrives as an error.
  intake::Chunk read(std::span<char> buffer) override;

 private:
  serial::Port& port_;
};

}  // namespace navtap::app
