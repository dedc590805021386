/*
 * Feeds the receiver's epochs to the player as timed batches; one counter gives the epoch number,
 * the due time and the end.
 */
#include "tools/sim/simulation.h"

namespace navtap::sim {

Simulation::Simulation(const ReceiverSettings& settings, const SentenceSet& set, double speed,
                       std::int64_t epochs)
    : receiver_(settings), set_(set), seed_(settings.seed), speed_(speed), epochs_(epochs) {}

std::optional<double> Simulation::end() const {
  if (epochs_ == 0) return std::nullopt;
  return static_cast<double>(epochs_) / speed_;
}

std::optional<Batch> Simulation::next() {
  // The banner is not counted: with epochs_ 2, the calls give the banner, epochs 1 and 2, then
  // nothing.
  if (epochs_ > 0 && done_ >= epochs_) return std::nullopt;
  Batch b;
  b.epoch = ++done_;
  if (b.epoch == 0) {
    b.lines = banner(set_, seed_);
    return b;
  }
  b.lines = epochSentences(receiver_.next(), set_);
  // At speed 2, epoch 3 is due at 1 s and its latest is 1.5 s, when epoch 4 is due.
  b.due = static_cast<double>(b.epoch - 1) / speed_;
  b.latest = static_cast<double>(b.epoch) / speed_;
  return b;
}

}  // namespace navtap::sim
