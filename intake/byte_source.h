// Where the line scanner gets its bytes: the serial port in the program, scripted reads in tests.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "navtap/result.h"

namespace navtap::intake {

struct Chunk {
  std::size_t count = 0;               // bytes placed at the front of the buffer
  std::optional<navtap::Error> error;  // a read failure; the bytes above still count
  bool endOfStream = false;            // the source has no more bytes, ever
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills the front of buffer (never empty). A count of 0 without error or end of stream is an
  // empty read: nothing arrived in time.
  virtual Chunk read(std::span<char> buffer) = 0;
};

}  // namespace navtap::intake
