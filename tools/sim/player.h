// The loop that plays a source onto the line: each batch at its time, the faults at their
// lines, a pause while nobody listens.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "navtap/result.h"
#include "tools/sim/fault.h"
#include "tools/sim/pacer.h"
#include "tools/sim/source.h"

namespace navtap::sim {

// The far end of the line: where the bytes go, and whether anyone takes them.
class Device : public Sink {
 public:
  // Waits until a program has the device open, at most `seconds` (none: for as long as it
  // takes); whether one has.
  virtual navtap::Result<bool> waitForReader(std::optional<double> seconds) = 0;
  // After the last reader has gone: drops what it left unread, so the next one starts clean.
  virtual void forgetReader() = 0;
};

struct PlayResult {
  bool closed = false;       // a close fault ended the play
  bool faultMissed = false;  // a fault could not be made where it was asked for
};

class Player {
 public:
  // report gets each message about a fault that could not be made.
  Player(Source& source, Device& device, Pacer& pacer, std::vector<Fault> faults, std::int64_t baud,
         std::function<void(const std::string&)> report);

  // Plays to the end of the source or to a close fault; the error of a failed write.
  navtap::Result<PlayResult> run();

 private:
  struct Pending {
    Fault fault;
    bool done = false;
  };
  enum class LineEnd { kSent, kHungUp, kClosed };

  navtap::Result<LineEnd> sendLine(std::string bytes, double due, std::int64_t number,
                                   const std::vector<Pending*>& here);
  void missed(Pending& p, const std::string& why);

  Source& source_;
  Device& device_;
  Pacer& pacer_;
  std::vector<Pending> faults_;
  std::int64_t baud_;
  std::function<void(const std::string&)> report_;
  std::int64_t lineNumber_ = 0;
  std::int64_t garbleLeft_ = 0;  // lines still to send at the wrong rate
  std::int64_t garbleRate_ = 0;
  bool faultMissed_ = false;
};

}  // namespace navtap::sim
