// The simulated receiver as a source: the banner at power-up, then one epoch after another, each
// due 1/speed seconds after the one before on the line's time.
#pragma once

#include <cstdint>

#include "tools/sim/receiver.h"
#include "tools/sim/sentence_set.h"
#include "tools/sim/source.h"

namespace navtap::sim {

class Simulation final : public Source {
 public:
  // epochs 0: no end.
  Simulation(const ReceiverSettings& settings, const SentenceSet& set, double speed,
             std::int64_t epochs);

  std::optional<Batch> next() override;
  bool live() const override { return true; }
  std::optional<double> end() const override;

 private:
  Receiver receiver_;
  SentenceSet set_;
  std::uint64_t seed_;
  double speed_;
  std::int64_t epochs_;
  std::int64_t done_ = -1;  // the last epoch given; the banner is epoch 0
};

}  // namespace navtap::sim
