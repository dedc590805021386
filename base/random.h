// The source of chance of the simulator (tools/sim) and of the benchmark corpus
// (bench/gen_corpus): one seed gives the same stream on every machine and every standard library,
// which <random>'s distributions do not promise. Header only: the parser library has no use for
// it, and nothing of it goes into libnavtap_base.
#pragma once

#include <cstdint>

namespace navtap::base {

// splitmix64.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
  // Uniform in [lo, hi).
  double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
  // Uniform in [lo, hi], whole numbers.
  int wholeBetween(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  // True with probability p.
  bool chance(double p) { return unit() < p; }

 private:
  std::uint64_t state_;
};

}  // namespace navtap::base
