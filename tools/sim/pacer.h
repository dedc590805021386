// Bytes onto the line no faster than a serial line of the chosen baud rate carries them: 10
// bits a byte (start, eight data, stop). The pacer keeps the line's own time, in seconds from
// its start, so that where each byte falls depends only on what was sent, never on how the
// process was scheduled.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "navtap/result.h"

namespace navtap::sim {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() = 0;  // seconds, from any fixed point
  virtual void sleepUntil(double t) = 0;
};

class SteadyClock final : public Clock {
 public:
  double now() override;
  void sleepUntil(double t) override;
};

// Where the bytes go.
class Sink {
 public:
  enum class Outcome { kWritten, kHungUp };
  virtual ~Sink() = default;
  // Writes all of bytes, unless nobody is reading any more (hungUp); the error of a failed write.
  virtual navtap::Result<Outcome> write(std::string_view bytes) = 0;
};

class Pacer {
 public:
  Pacer(Clock& clock, Sink& sink, std::int64_t baud);

  // The line's time starts now.
  void start();
  // The line's time now, and when the line is next free.
  double now() const;
  double lineFree() const { return lineFree_; }
  // Nothing is sent before t.
  void holdUntil(double t);

  // Sends bytes at the line's rate, the first no earlier than `from`. hungUp when the reader
  // went away on the way (the rest is not sent).
  navtap::Result<Sink::Outcome> send(std::string_view bytes, double from);
  // Sends bytes that arrive at their own times (seconds after the start), the line busy for
  // `duration` from the start; the start no earlier than `from`.
  navtap::Result<Sink::Outcome> sendTimed(std::string_view bytes,
                                          const std::vector<double>& arrival, double duration,
                                          double from);
  // Goes on after a hang-up, once a reader is back: the line is free from now on. With
  // clockRanOn the line's time went on meanwhile (a receiver keeps running); without, it stood
  // still (a replay waits).
  void resume(bool clockRanOn);

 private:
  Clock& clock_;
  Sink& sink_;
  double byteTime_;    // seconds per byte
  double origin_ = 0;  // the clock's time at the line's time 0
  double lineFree_ = 0;
  double hungUpAt_ = 0;
};

}  // namespace navtap::sim
