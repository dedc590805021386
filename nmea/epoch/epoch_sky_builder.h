// How the assembler fills an epoch's sky: satellites appended for a GSV group in progress, kept
// when the group is whole and taken back when it breaks, each with the key slot of the group it
// came in, so that a later group of the same address can take its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "navtap/nmea/sky.h"

namespace navtap::nmea {

class SkyBuilder {
 public:
  // `origins` holds each entry's key slot, for append() and erase(); a builder without them only
  // reads, marks and truncates.
  explicit SkyBuilder(Sky& sky, std::uint8_t* origins = nullptr) : sky_(sky), origins_(origins) {}

  void markPresent() { sky_.present_ = true; }
  std::size_t size() const { return sky_.count_; }
  // Whether the sky has the satellite on the signal already.
  bool has(const Satellite& s) const {
    for (std::size_t i = 0; i < sky_.count_; ++i) {
      const Satellite& o = sky_.satellites_[i];
      if (o.id == s.id && o.system == s.system && o.signal == s.signal) return true;
    }
    return false;
  }
  // False when the sky is full.
  bool append(const Satellite& satellite, std::uint8_t origin) {
    if (sky_.count_ == Sky::kMaxEntries) return false;
    origins_[sky_.count_] = origin;
    sky_.satellites_[sky_.count_++] = satellite;
    return true;
  }
  // Takes back every satellite from `start` on.
  void truncate(std::size_t start) {
    if (start < sky_.count_) sky_.count_ = start;
  }
  // Takes out the satellites that came with `origin`, the others keeping their order.
  void erase(std::uint8_t origin) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < sky_.count_; ++i) {
      if (origins_[i] == origin) continue;
      origins_[kept] = origins_[i];
      sky_.satellites_[kept++] = sky_.satellites_[i];
    }
    sky_.count_ = kept;
  }
  // Records a broken group once; when the list is full, the sky stays incomplete all the same.
  void addGap(std::optional<GnssSystem> system, std::optional<int> signal) {
    for (std::size_t i = 0; i < sky_.gapCount_; ++i) {
      if (sky_.gaps_[i].system == system && sky_.gaps_[i].signal == signal) return;
    }
    if (sky_.gapCount_ < Sky::kMaxGaps) sky_.gaps_[sky_.gapCount_++] = {system, signal};
  }
  void removeGap(std::optional<GnssSystem> system, std::optional<int> signal) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < sky_.gapCount_; ++i) {
      const SkyGap& gap = sky_.gaps_[i];
      if (gap.system == system && gap.signal == signal) continue;
      sky_.gaps_[kept++] = gap;
    }
    sky_.gapCount_ = kept;
  }
  Satellite& at(std::size_t i) { return sky_.satellites_[i]; }

 private:
  Sky& sky_;
  std::uint8_t* origins_;
};

}  // namespace navtap::nmea
