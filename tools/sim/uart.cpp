#include "tools/sim/uart.h"

#include <cmath>

namespace navtap::sim {
namespace {

constexpr std::int64_t kBitsPerFrame = 10;

// The sender's line: the level of bit slot k (frame k / 10, bit k % 10), 1 outside the frames.
class Line {
 public:
  Line(std::string_view bytes, std::int64_t baud)
      : bytes_(bytes), baud_(static_cast<double>(baud)) {}

  std::int64_t slots() const { return static_cast<std::int64_t>(bytes_.size()) * kBitsPerFrame; }
  int slot(std::int64_t k) const {
    if (k < 0 || k >= slots()) return 1;
    std::int64_t bit = k % kBitsPerFrame;
    if (bit == 0) return 0;
    if (bit == 9) return 1;
    auto byte = static_cast<unsigned char>(bytes_[static_cast<std::size_t>(k / kBitsPerFrame)]);
    return (byte >> (bit - 1)) & 1;
  }
  int at(double t) const { return slot(static_cast<std::int64_t>(std::floor(t * baud_))); }
  double slotStart(std::int64_t k) const { return static_cast<double>(k) / baud_; }
  std::int64_t slotAt(double t) const { return static_cast<std::int64_t>(std::ceil(t * baud_)); }

 private:
  std::string_view bytes_;
  double baud_;
};

}  // namespace

Misread misread(std::string_view sent, std::int64_t sentBaud, std::int64_t readBaud) {
  Line line(sent, sentBaud);
  Misread out;
  out.duration = line.slotStart(line.slots());
  const double bit = 1.0 / static_cast<double>(readBaud);
  double t = 0;  // the receiver looks for a start bit from here on
  for (std::int64_t k = line.slotAt(t); k < line.slots(); k = line.slotAt(t)) {
    // The next falling edge: a 0 slot after a 1 slot.
    while (k < line.slots() && !(line.slot(k) == 0 && line.slot(k - 1) == 1)) ++k;
    if (k >= line.slots()) break;
    double edge = line.slotStart(k);
    if (line.at(edge + 0.5 * bit) != 0) {  // a glitch, not a start bit
      t = edge + 0.5 * bit;
      continue;
    }
    unsigned byte = 0;
    for (int b = 0; b < 8; ++b) byte |= static_cast<unsigned>(line.at(edge + (1.5 + b) * bit)) << b;
    double stop = edge + 9.5 * bit;
    out.bytes.push_back(static_cast<char>(byte));
    out.arrival.push_back(stop);
    t = stop;
  }
  return out;
}

}  // namespace navtap::sim
