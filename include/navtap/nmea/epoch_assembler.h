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
// Boundaries. A sentence whose UTC time differs from the epoch's starts a new epoch, and one that
// repeats the epoch's time belongs to it (to the coarser of the two precisions: see
// Epoch::time). A sentence without a time, or with an empty one, belongs to the epoch in progress
// unless that epoch already has a sentence of its address: a second GGA, RMC, GNS, GLL, VTG or
// ZDA without the epoch's time starts the next epoch. That is how a receiver without a fix, whose
// sentences carry no time, still gives one epoch a cycle. Only the types a receiver sends several
// of in one epoch run on: the GSA sentences of one address (four GNGSA), and a GSV group, which
// is one talker's sentences 1 to N of one total in sequence, whatever their signal identifiers.
// A GSV sentence that repeats the one just before it breaks its group, never the epoch; a group
// that starts again after other sentences (the same talker and first signal) starts the next
// epoch. In an epoch with a time, a sentence that is the one just before it byte for byte, or
// that comes again after a sentence repeated the epoch's time, is the epoch sent twice (a chart
// plotter that repeats its VTG, or its RMC, VTG and ZDA): it stays in the epoch. Time-less
// sentences before the epoch's first timed one may be the tail of a cycle that the input cut:
// they stay in the epoch, and a sentence of their address that comes again after the timed one
// replaces what they gave (a GSV group its satellites).
//
// Giving epochs out early. An epoch that ends because the next epoch began shows the receiver's
// cycle: its last sentence (for a run, the last of the run; for a GSV group, the group's last
// sentence) and its first. When two such epochs in a row end alike, the cycle is learnt, and from
// then on an epoch is given out as soon as its last sentence came, instead of waiting for the next
// second. It stays open all the same: a sentence that still belongs to it (its time, or a
// time-less one of an address it does not have, which is not the cycle's first) goes into it, the
// cycle is forgotten (and that end never learnt again), and when the next epoch begins the epoch
// is given out again, whole and final, with Epoch::revision 1. A timed sentence after an epoch
// without a time that was given out early starts the next epoch. A program that wants every epoch
// once, final, sets EpochOptions::early false: epochs then come out when the next one begins.
//
// Strays. A sentence with the time of the epoch that ended last, once that epoch is no longer
// open, can belong to no epoch: it is dropped and counted (strays()); its epoch is not given out
// again. Every other sentence of the merged types ends in a given epoch (Epoch::sentences counts
// them). Any other time that goes back starts a new epoch: the receiver's clock went back.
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

struct EpochOptions {
  // Give an epoch out as soon as the learnt cycle's last sentence came (and again, revised, if a
  // sentence of it still comes); false: only when the next epoch begins, or at finish().
  bool early = true;
};

class EpochAssembler {
 public:
  EpochAssembler() : EpochAssembler(EpochOptions{}) {}
  explicit EpochAssembler(EpochOptions options);

  // Takes the next sentence of the receiver. Any epoch it completes is then ready for next().
  void add(const Sentence& sentence);
  // The input has ended: the epoch in progress, if it holds anything not yet given out, is ready
  // for next().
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
  // (GPGSV and GLGSV are two), and the GSA system identifier or the signal identifier of a GSV
  // group's first sentence.
  struct Key {
    std::uint16_t talker = 0;  // its two letters, the first in the low byte
    std::uint16_t type = 0xFFFF;
    std::int32_t subId = -1;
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
  // A time as a sentence gave it, with the count of its decimals.
  struct Stamp {
    Time time;
    int decimals = 3;
  };
  // A GSA's satellite number, read against the sky when the epoch ends.
  struct UsedNumber {
    // kSystem: the GSA's talker or system identifier names the system. kRanges: GP, or system
    // identifier 1, whose numbers are GPS's and those the ranges give. kAny: GN without one.
    enum class Scope : std::uint8_t { kSystem, kRanges, kAny };
    std::optional<GnssSystem> system;
    Scope scope = Scope::kAny;
    std::uint16_t number = 0;
    std::uint8_t keySlot = 0;  // the GSA's key in keys_
  };
  // How a GSV sentence stands to the group before it.
  struct GroupStep {
    bool goesOn = false;  // the next sentence of the open group
    bool repeat = false;  // the group's last sentence again, straight after it
  };
  // The GSV group in progress, or the last one, while nothing else has come after it.
  struct Group {
    bool open = false;  // sentences 1 to `next - 1` came, in order
    bool last = false;  // the group is the last thing that came
    Key key;
    std::optional<GnssSystem> system;  // the talker's; empty for GP and GN
    std::optional<int> signal;         // of the group's first sentence
    std::int64_t number = 0, total = 0;
    std::optional<std::int64_t> sentenceSignal;  // of its last sentence
    std::size_t start = 0;                       // where its satellites begin in the sky
    std::uint8_t origin = 0;                     // its key slot
  };
  static constexpr std::size_t kMaxKeys = 32;
  static constexpr std::size_t kMaxUsedNumbers = 128;

  // Two times agree when they do to the coarser precision, the finer one's further decimals cut.
  static bool sameTime(const Stamp& a, const Stamp& b);

  void open();
  void close(bool byNextEpoch);
  // Gives out a copy of the epoch in progress, its date settled and its GSA numbers read.
  void deliver();
  bool isStray(const std::optional<Stamp>& stamp) const;
  bool sameAsLast(const Sentence& s) const;
  void keepText(const Sentence& s, bool isGsv);
  void replacePreTime(const Key& key, std::string_view talker, std::size_t slot,
                      std::uint32_t kind);
  void merge(std::uint32_t kind, std::size_t slot, const Sentence& sentence);
  void mergeGsa(std::size_t slot, std::string_view talker, const Gsa& gsa);
  void mergeGsv(const Key& key, std::size_t slot, std::string_view talker, const Gsv& gsv,
                GroupStep step);
  void resolveUsed(Epoch& e) const;
  void settleDate(Epoch& e);
  std::optional<std::size_t> slotOf(const Key& key) const;
  bool endsCycle(const Key& key, const Sentence& sentence) const;

  EpochOptions options_;
  Epoch current_;
  bool open_ = false;
  std::optional<Stamp> stamp_;        // the epoch's time, at its coarsest precision
  std::array<Key, kMaxKeys> keys_{};  // the separate sentences of the epoch in progress
  // When each key last came (its sentence's count in the epoch, from 1; 0: not yet), and when a
  // timed sentence last came again with the epoch's time.
  std::array<int, kMaxKeys> seenAt_{};
  int timeRepeatedAt_ = 0;
  // The text of the last sentence, to tell one sent twice in a row.
  std::array<char, 96> lastText_{};
  std::size_t lastTextSize_ = 0;
  std::size_t keyCount_ = 0;
  std::size_t timedFrom_ = 0;  // keys_ before this came before the epoch's first timed sentence
  std::array<std::uint8_t, Sky::kMaxEntries> skyOrigin_{};  // each sky entry's key slot
  // Each satellite that was ever in the sky in progress (taken back or not), by system and number.
  std::array<std::uint64_t, 7 * 1024 / 64> inSkyBits_{};
  std::array<UsedNumber, kMaxUsedNumbers> usedNumbers_{};
  std::size_t usedCount_ = 0;
  Key lastKey_;
  std::size_t lastSlot_ = 0;
  int lastRun_ = 0;
  Group group_;
  bool dateGiven_ = false;
  Marker marker_;  // of the epoch in progress
  std::optional<Marker> candidate_;
  bool learnt_ = false;
  Marker cycle_;
  // An end that a late sentence has shown not to be the end every second (a GSV group every few
  // seconds after it): never learnt again, so such a receiver's epochs wait for the next one.
  std::optional<Marker> distrusted_;
  bool given_ = false;    // the epoch in progress was given out early
  bool revised_ = false;  // and a sentence came to it after that

  // The time of the last epoch that ended, for strays.
  std::optional<Stamp> endedStamp_;
  // The date carried into the next epoch, and the time of day of the last timed epoch.
  std::optional<CalendarDate> carriedDate_;
  std::optional<std::int64_t> lastMillisOfDay_;

  std::array<Epoch, 2> ready_{};
  std::size_t readyHead_ = 0, readyCount_ = 0;
  std::int64_t strays_ = 0;
};

}  // namespace navtap::nmea
