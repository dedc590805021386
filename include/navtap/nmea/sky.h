// The satellites a receiver has in view during one epoch, as its whole GSV groups gave them.
//
// A satellite is keyed by its system, its signal and its number within its system: a receiver
// that tracks two signals of one satellite sends a GSV group per signal (or a sentence per signal
// within one group), and lists the satellite under both. No sky holds two entries of one system,
// signal and number: a satellite listed twice keeps its first listing. The sky holds at most
// kMaxEntries entries in a fixed array, and nothing allocates: a group that would go beyond is
// left out as a broken one is.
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
  // The signal identifier of its GSV sentence (NMEA 4.10 on: 1 is GPS L1 C/A, 7 Galileo E1, ...);
  // empty for a sentence that gives none.
  std::optional<int> signal;
  int id = 0;    // its number within its system: GPS PRN, GLONASS slot, SBAS PRN 120-158, ...
  int nmea = 0;  // its number as the sentence sent it (GLONASS slot 1 may come as 65)
  std::optional<int> elevation;  // degrees
  std::optional<int> azimuth;    // degrees true
  std::optional<int> snr;        // dB-Hz; empty while the satellite is not tracked
  // Whether one of the epoch's GSA sentences lists it; empty in an epoch without GSA, where
  // nothing says which satellites the fix used.
  std::optional<bool> used;
};

// What a talker's broken GSV group may have held: a sentence missing, out of order or repeated,
// or more satellites than the sky holds. None of its satellites is in the sky.
struct SkyGap {
  // Empty for a GP or GN group, which numbers the satellites of several systems in one range.
  std::optional<GnssSystem> system;
  // The signal identifier of the group's first sentence that came.
  std::optional<int> signal;
};

class Sky {
 public:
  // Entries, each a satellite on one signal: 128 satellites on two signals each.
  static constexpr std::size_t kMaxEntries = 256;
  static constexpr std::size_t kMaxGaps = 16;

  Sky() = default;
  // Copies hold the entries in use only.
  Sky(const Sky& other) { *this = other; }
  Sky& operator=(const Sky& other);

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
  // The satellite's first entry (any signal), or its entry on the signal; nullptr when the sky
  // has none.
  const Satellite* find(GnssSystem system, int id) const;
  const Satellite* find(GnssSystem system, int id, std::optional<int> signal) const;

 private:
  friend class SkyBuilder;
  std::array<Satellite, kMaxEntries> satellites_;
  std::size_t count_ = 0;
  std::array<SkyGap, kMaxGaps> gaps_;
  std::size_t gapCount_ = 0;
  bool present_ = false;
};

}  // namespace navtap::nmea
