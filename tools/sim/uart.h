// What a serial reader makes of bytes sent at another baud rate: the sender's frames (a start
// bit 0, eight data bits least significant first, a stop bit 1; the line idles at 1) sampled by
// a receiver that times the bits by its own rate. It waits for a falling edge, checks the start
// bit at its middle, then takes each data bit at its middle and the stop bit after them; a byte
// whose stop bit is wrong is delivered all the same, as a raw line delivers it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace navtap::sim {

struct Misread {
  std::string bytes;
  std::vector<double> arrival;  // when each byte is complete, seconds from the first start bit
  double duration = 0;          // how long the sender keeps the line busy
};

Misread misread(std::string_view sent, std::int64_t sentBaud, std::int64_t readBaud);

}  // namespace navtap::sim
