// How the assembler fills an epoch's sky: satellites appended for a GSV group in progress, kept
// when the group is whole and taken back when it breaks.
#pragma once

#include <cstddef>
#include <optional>

#include "navtap/nmea/sky.h"

namespace navtap::nmea {

class SkyBuilder {
 public:
  explicit SkyBuilder(Sky& sky) : sky_(sky) {}

  void markPresent() { sky_.present_ = true; }
  std::size_t size() const { return sky_.count_; }
  // False when the sky is full.
  bool append(const Satellite& satellite) {
    if (sky_.count_ == Sky::kMaxSatellites) return false;
    sky_.satellites_[sky_.count_++] = satellite;
    return true;
  }
  // Takes back every satellite from `start` on.
  void truncate(std::size_t start) {
    if (start < sky_.count_) sky_.count_ = start;
  }
  // Records a broken group once; when the list is full, the sky stays incomplete all the same.
  void addGap(std::optional<GnssSystem> system, std::optional<int> signal) {
    for (std::size_t i = 0; i < sky_.gapCount_; ++i) {
      if (sky_.gaps_[i].system == system && sky_.gaps_[i].signal == signal) return;
    }
    if (sky_.gapCount_ < Sky::kMaxGaps) sky_.gaps_[sky_.gapCount_++] = {system, signal};
  }
  Satellite& at(std::size_t i) { return sky_.satellites_[i]; }

 private:
  Sky& sky_;
};

}  // namespace navtap::nmea
