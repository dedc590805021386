// Merges one receiver's parsed sentences into epochs: one fix and one sky per second.
//
//   navtap::nmea::EpochAssembler assembler;
//   for (each line) {
//     auto sentence = parser.parse(line);
//     if (sentence) assembler.add(*sentence);
//     while (const navtap::nmea::Epoch* epoch = assembler.next()) use(*epoch);
//   }
//   assembler.finish();
//   while (const navtap::nmea::Epoch* epoch = assembler.next()) use(*epoch);
//
// Boundaries. A sentence whose UTC time differs from the epoch's starts a new epoch; sentences
// without a time, or with an empty one, belong to the epoch in progress. So does a run of one
// address (four GNGSA, a GSV group), but a sentence whose address (and, for GSA and GSV, system
// and signal) the epoch already had from an earlier, separate sentence starts a new epoch: that is
// how a receiver without a fix, whose sentences carry no time, still gives one epoch a cycle.
//
// Learning the cycle. An epoch that ends because the next epoch began shows the receiver's cycle:
// its first sentence and its last one (for a run of one address, the last of the run; for a GSV
// group, the group's last sentence). When two such epochs in a row end alike, the cycle is
// learnt, and from then on an epoch is given out as soon as its last sentence came,
// instead of waiting for the next second. Whenever the order breaks (an epoch ends otherwise, a
// GSV or ZDA that comes every few seconds only, a dropped line), the assembler forgets the cycle
// and the next timed sentence ends the epoch again until it has learnt it anew. Sentences that
// come after an epoch was given out early and before the next cycle starts (the first sentence of
// the cycle, or a timed one with a new time) belong to an epoch already given out: they are
// dropped and counted (strays()), never put into the next one, and the end they came after is
// never learnt again.
//
// Dates come from ZDA (four-digit year) or RMC (80-99 are 19xx, 00-79 are 20xx), are carried into
// later epochs, and move on by a day when the time of day wraps past midnight (goes back by more
// than twelve hours) before a sentence gives a new date. A date with a month outside 1-12 or a
// day outside the month is no date.
//
// Types other than GGA, GNS, RMC, GLL, VTG, GSA, GSV and ZDA are ignored. A sentence's type is
// read from its index (Sentence::typeIndex), as the parser sets it; an added type is taken by the
// record it gave, so one that stands in for GGA and gives a Gga is merged as GGA. Nothing
// allocates: the epochs live inside the assembler.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "navtap/nmea/epoch.h"
#include "navtap/nmea/parser.h"
#include "navtap/nmea/sentence.h"

namespace navtap::nmea {

class EpochAssembler {
 public:
  EpochAssembler();

  // Takes the next sentence of the receiver. Any epoch it completes is then ready for next().
  void add(const Sentence& sentence);
  // The input has ended: the epoch in progress, if it holds anything, is ready for next().
  void finish();
  // The next completed epoch, oldest first, or nullptr when none is ready. The epoch stays valid
  // until the next call of add(), finish() or next(). One sentence completes at most two epochs,
  // and the assembler keeps two: take them all after each add().
  const Epoch* next();

  // Sentences dropped as strays since the start (see above).
  std::int64_t strays() const { return strays_; }
  // Whether the assembler currently knows the receiver's cycle.
  bool knowsCycle() const { return learnt_; }

 private:
  // What identifies a sentence for the cycle and the boundaries: its talker with its type's index
  // (GPGSV and GLGSV are two), and for GSA and GSV the system or signal identifier it carries.
  struct Key {
    std::array<char, 2> talker{};
    std::uint32_t type = kUntypedIndex;
    std::int64_t subId = -1;
    bool operator==(const Key&) const = default;
  };
  struct Marker {
    Key first;
    Key last;
    int lastRun = 0;  // sentences of the last address in a row at the end of the epoch
    // Two cycles end alike whatever their first sentence: a ZDA every few seconds may lead.
    bool endsLike(const Marker& other) const {
      return last == other.last && lastRun == other.lastRun;
    }
  };
  static constexpr std::size_t kMaxKeys = 32;

  void open();
  void close(bool byNextEpoch);
  // Merges a sentence that add() found to be of a merged kind (a type's index, see kindOf).
  void merge(std::uint32_t kind, const Key& key, const Sentence& sentence);
  void mergeGsv(const Key& key, std::string_view talker, const Gsv& gsv);
  void settleDate();
  bool repeats(const Key& key) const;
  bool endsCycle(const Key& key, const Sentence& sentence) const;

  Epoch current_;
  bool open_ = false;
  bool content_ = false;              // the epoch in progress has at least one sentence
  std::array<Key, kMaxKeys> keys_{};  // the separate sentences of the epoch in progress
  std::size_t keyCount_ = 0;
  Key lastKey_;
  int lastRun_ = 0;
  bool inGroup_ = false;  // the last sentence was a GSV group's, and not its last
  bool dateGiven_ = false;
  Marker marker_;  // of the epoch in progress
  std::optional<Marker> candidate_;
  bool learnt_ = false;
  Marker cycle_;
  // An end that strays have shown not to be the end every second (a GSV group every few seconds
  // after it): never learnt again, so such a receiver's epochs wait for the next timed sentence.
  std::optional<Marker> distrusted_;
  bool strayMode_ = false;  // an epoch was given out early and the next cycle has not started
  std::optional<Time> emittedTime_;

  // The date carried into the next epoch, and the time of day of the last timed epoch.
  std::optional<CalendarDate> carriedDate_;
  std::optional<std::int64_t> lastMillisOfDay_;

  // Group assembly of the sky in progress.
  struct Group {
    bool open = false;
    Key key;
    std::optional<GnssSystem> system;  // the talker's; empty for GP and GN
    std::optional<int> signal;
    std::int64_t total = 0;
    std::int64_t nextNumber = 0;
    std::size_t start = 0;  // where its satellites begin in the sky
  };
  Group group_;

  std::array<Epoch, 2> ready_{};
  std::size_t readyHead_ = 0, readyCount_ = 0;
  std::int64_t strays_ = 0;
};

}  // namespace navtap::nmea
