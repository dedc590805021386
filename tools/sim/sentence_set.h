// Which sentences the receiver sends at which baud rate. Like a real receiver it sends no more
// in a second than the line carries at 10 bits a byte: the multi-system set where its longest
// epoch fits, else a GPS-only set of GGA, GSA, GSV and RMC with whatever else still fits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "navtap/result.h"
#include "tools/sim/receiver.h"
#include "tools/sim/sentences.h"

namespace navtap::sim {

enum class Kind { kGga, kGsa, kGsv, kRmc, kVtg, kGll, kZda, kGns };

struct SentenceSet {
  Dialect dialect = Dialect::kGpsOnly;
  std::vector<Kind> kinds;  // in the order of an epoch
};

// The set for a line of baud bits a second; an error when not even a GGA fits in a second.
navtap::Result<SentenceSet> setForBaud(std::int64_t baud);

// An epoch's sentences in the receiver's order: GGA, GSA, GSV, RMC, VTG, GLL, ZDA, GNS, those
// of the set.
std::vector<std::string> epochSentences(const Epoch& e, const SentenceSet& set);

// What the receiver says at power-up, before its first epoch.
std::vector<std::string> banner(const SentenceSet& set, std::uint64_t seed);

// The most bytes one epoch of the set can take: every value at its widest, every system with a
// full twelve satellites in view and in use.
std::size_t widestEpochBytes(const SentenceSet& set);

// An epoch with every value at its widest, for sizing.
Epoch widestEpoch(Dialect d);

// For --help: the set sent at each usual baud rate.
std::string setsByBaud();

std::string_view kindName(Kind k);

}  // namespace navtap::sim
