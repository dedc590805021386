// The satellites a receiver has in view during one epoch, as its whole GSV groups gave them.
//
// A satellite is keyed by its system, its signal and its number within its system: a receiver
// that tracks two signals of one satellite sends a GSV group per signal, and lists the satellite
// in both. The sky holds at most kMaxSatellites entries in a fixed array: nothing allocates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace navtap::nmea {

enum class GnssSystem : std::uint8_t { kGps, kSbas, kGlonass, kGalileo, kBeidou, kQzss, kNavic };

// GPS, SBAS, GLONASS, Galileo, BeiDou, QZSS, NavIC.
const char* systemName(GnssSystem system);

// One satellite on one signal.
struct Satellite {
  GnssSystem system = GnssSystem::kGps;
  // The signal identifier of its GSV group (NMEA 4.10 on: 1 is GPS L1 C/A, 7 Galileo E1, ...);
  // empty for a receiver that sends none.
  std::optional<int> signal;
  int id = 0;    // its number within its system: GPS PRN, GLONASS slot, SBAS PRN 120-158, ...
  int nmea = 0;  // its number as the sentence sent it (GLONASS slot 1 may come as 65)
  std::optional<int> elevation;  // degrees
  std::optional<int> azimuth;    // degrees true
  std::optional<int> snr;        // dB-Hz; empty while the satellite is not tracked
  bool used = false;             // one of the epoch's GSA sentences lists it
};

// What a system and signal's GSV group gave: whole, or broken (a sentence missing, out of order,
// or more satellites than the sky holds), in which case none of its satellites is in the sky.
struct SkyGap {
  // Empty for a GP or GN group, which numbers the satellites of several systems in one range.
  std::optional<GnssSystem> system;
  std::optional<int> signal;
};

class Sky {
 public:
  static constexpr std::size_t kMaxSatellites = 128;
  static constexpr std::size_t kMaxGaps = 16;

  // Whether any GSV sentence came in the epoch: without one there is no sky at all.
  bool present() const { return present_; }
  // Whether every group that came in the epoch was whole.
  bool complete() const { return present_ && gapCount_ == 0; }
  // Whether a broken group may have held satellites of this system (any signal), or of this
  // system and signal: its own talker's group, or a GP or GN group.
  bool incomplete(GnssSystem system) const;
  bool incomplete(GnssSystem system, std::optional<int> signal) const;

  std::span<const Satellite> satellites() const { return {satellites_.data(), count_}; }
  std::span<const SkyGap> gaps() const { return {gaps_.data(), gapCount_}; }
  // Distinct satellites, each counted once whatever the number of its signals.
  int inView() const;

 private:
  friend class SkyBuilder;
  std::array<Satellite, kMaxSatellites> satellites_{};
  std::size_t count_ = 0;
  std::array<SkyGap, kMaxGaps> gaps_{};
  std::size_t gapCount_ = 0;
  bool present_ = false;
};

}  // namespace navtap::nmea
