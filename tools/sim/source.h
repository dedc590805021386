// What the simulator plays: batches of lines, each with the earliest time it may start on the
// line. An epoch of the receiver is one batch; a replayed line is one batch of its own.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace navtap::sim {

struct Batch {
  std::vector<std::string> lines;  // each with its ending, as sent
  std::int64_t epoch = -1;         // the receiver's epoch (0: the power-up banner); -1 for none
  double due = 0;                  // the line's time (seconds) at which the batch may start
  // When the line is still busy at this time the batch is dropped, as a receiver drops an epoch
  // it cannot start before the next one is due.
  double latest = std::numeric_limits<double>::infinity();
};

class Source {
 public:
  virtual ~Source() = default;
  // The next batch, or none at the end.
  virtual std::optional<Batch> next() = 0;
  // Whether time runs on while nobody listens (a receiver), or waits (a replay).
  virtual bool live() const = 0;
  // For a live source, the line's time after which it has nothing more to send; none when it
  // runs until it is stopped (and for a source whose time waits).
  virtual std::optional<double> end() const { return std::nullopt; }
};

}  // namespace navtap::sim
