// Puts AIS messages together from their VDM and VDO fragments, for the payload decoder, which
// takes a whole message's armoured payload and the fill bits of its last fragment.
//
//   const navtap::nmea::Parser parser;
//   navtap::ais::Assembler assembler;
//   std::int64_t number = 0;
//   for (each line) {
//     auto sentence = parser.parse(line);
//     ++number;
//     if (sentence) assembler.add(*sentence, number);
//     while (const navtap::ais::AssembledMessage* m = assembler.next()) {
//       decode(m->payload, m->fillBits);  // m->channel, m->talker, m->lines, m->tagBlock ...
//     }
//   }
//   assembler.finish();  // what is still in progress is counted as unfinished
//
// What a caller may rely on:
// - Every sentence goes to add(). Sentences whose record is not a Vdm or Vdo (an added type is
//   taken by the record it gives) are passed over, but each one counts toward the sentence window
//   below.
// - Fragments of one message share the sentence type (VDM or VDO), the talker (AI, AB, BS ...),
//   the channel (A, B, 1, 2 or empty, as sent), the sequential message id (or its absence) and
//   the fragment count. Where a fragment's tag block carries a group (g:1-2-1234: sentence
//   number, total, group id), the group decides instead: fragments with the same group id and
//   tag-block source (s:) are one message, numbered and counted by the group, whatever their own
//   fields say. A group that does not read as three numbers is ignored. Messages of several ids,
//   channels and groups may interleave, with any other sentences between them.
// - A message is given out only when its fragments 1 to N came in that order, each within the
//   windows below: never one made of two messages' parts. A first fragment always starts a new
//   message; one in progress with its key is broken (restarted, or duplicate when it held only a
//   first fragment of the same payload). A later fragment that repeats one held (duplicate),
//   skips ahead (outOfOrder) or changes the count (countChanged) breaks its message and is left
//   out with it; so does one whose number does not fit its count (malformed; the message is
//   counted as outOfOrder or countChanged). A later fragment with no message in progress is an
//   orphan.
// - Bounded: at most AssemblerOptions::perChannel messages in progress for each of the channels
//   A, B, 1, 2, empty and any other text together (the oldest one gives way: evicted). A message
//   whose next fragment has not come within sentenceWindow sentences is dropped when the next
//   sentence comes (timedOutSentences). A fragment whose tag-block time (c:) is more than
//   secondsWindow seconds after that of its message's last fragment with a time breaks the
//   message (timedOutSeconds); only the message's own fragments' times count, because a feed
//   merged from several stations is not in time order.
// - A single-fragment message goes straight through, an empty payload too (the decoder refuses
//   that). A fill-bit field left empty reads as 0. A payload over kMaxPayload characters is
//   dropped (tooLong).
// - next() gives the whole messages, oldest first. Its views (payload, talker, channel, lines,
//   the tag block's texts) point into the assembler's own buffers and stay valid until the next
//   add(), finish() or next(). Up to kMaxReady messages wait for next(); one more pushes out
//   the oldest (notTaken).
// - Counts: every fragment added is in exactly one of a message given by next(), the fragments
//   dropped (fragmentsDropped: broken messages, orphans, malformed ones), or a message in progress
//   or waiting for next() (fragmentsInProgress()).
// - Nothing allocates once the assembler is made: its buffers are fixed arrays inside it (about
//   96 kB: keep one per feed, not one per message).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "navtap/nmea/sentence.h"

namespace navtap::ais {

// The most fragments a message may have (the count is one digit), the most characters of its
// whole payload (five slots need 168), and the most messages kept for next().
inline constexpr std::size_t kMaxFragments = 9;
inline constexpr std::size_t kMaxPayload = 512;
inline constexpr std::size_t kMaxReady = 8;
// The most messages in progress on one channel, whatever AssemblerOptions::perChannel asks.
inline constexpr std::size_t kMaxPerChannel = 16;

struct AssemblerOptions {
  // The next fragment of a message must be among this many sentences after its last one.
  std::int64_t sentenceWindow = 64;
  // And, where its fragments' tag blocks carry times (c:, seconds), at most this many seconds
  // after it.
  std::int64_t secondsWindow = 10;
  // Messages in progress per channel, 1 to kMaxPerChannel.
  std::size_t perChannel = kMaxPerChannel;
};

// Why fragments ended in no message, from the start or the last reset, and the messages given.
// The members that count messages count each broken message once, with all its fragments.
struct AssemblerCounts {
  std::int64_t messages = 0;           // whole messages given out by next()
  std::int64_t duplicate = 0;          // a fragment came again
  std::int64_t outOfOrder = 0;         // a fragment came before the one expected
  std::int64_t countChanged = 0;       // a fragment with another count than its message's
  std::int64_t restarted = 0;          // a first fragment came for a message in progress
  std::int64_t timedOutSentences = 0;  // the next fragment not within sentenceWindow
  std::int64_t timedOutSeconds = 0;    // the next fragment not within secondsWindow
  std::int64_t evicted = 0;            // pushed out by perChannel
  std::int64_t tooLong = 0;            // a payload over kMaxPayload
  std::int64_t unfinished = 0;         // still in progress at finish()
  std::int64_t notTaken = 0;           // whole, but pushed out before next() took it
  // Fragments that belong to no message:
  std::int64_t orphans = 0;    // a later fragment with no message in progress
  std::int64_t malformed = 0;  // no count or number, a number outside 1 to count, a count over
                               // kMaxFragments, or a talker or channel over 4 characters
  std::int64_t fragmentsDropped = 0;  // every fragment that ended in no message, for any reason

  bool operator==(const AssemblerCounts&) const = default;
};

// One whole message. Every view points into the assembler (see above).
struct AssembledMessage {
  std::string_view payload;             // armoured: the fragments' payloads, in order
  int fillBits = 0;                     // of the last fragment
  std::string_view channel;             // A, B, 1, 2 or empty, as sent
  std::string_view talker;              // AI, AB, BS ...
  bool ownShip = false;                 // VDO: the receiver's own vessel
  std::span<const std::int64_t> lines;  // the line number of each fragment, in order
  navtap::nmea::TagBlock tagBlock;      // of the first fragment
  // A tag-block text that did not fit the message's buffer was left empty.
  bool tagBlockCut = false;
};

class Assembler {
 public:
  Assembler() : Assembler(AssemblerOptions{}) {}
  explicit Assembler(AssemblerOptions options);

  // Takes the next sentence; without a line number, its line is its ordinal among the
  // sentences added (from 1).
  void add(const navtap::nmea::Sentence& sentence);
  void add(const navtap::nmea::Sentence& sentence, std::int64_t line);
  // The input has ended: every message in progress is dropped as unfinished.
  void finish();
  // The next whole message, oldest first, or nullptr when none is ready.
  const AssembledMessage* next();

  const AssemblerCounts& counts() const { return counts_; }
  // The messages in progress; and their fragments, with those of the whole ones waiting.
  std::size_t inProgress() const { return activeCount_; }
  std::int64_t fragmentsInProgress() const;

 private:
  // A short text held by value: a talker, a channel.
  struct Short {
    std::array<char, 4> chars{};
    std::uint8_t size = 0;
    std::string_view view() const { return {chars.data(), size}; }
  };
  static constexpr std::int64_t kNoId =
      (std::numeric_limits<std::int64_t>::min)();  // kept from a min macro
  static constexpr std::size_t kTagText = 192;
  // Which message a fragment belongs to: its own fields, or its tag-block group.
  struct Key {
    bool grouped = false;
    bool vdo = false;
    Short talker;
    Short channel;
    std::int64_t id = kNoId;  // the sequential message id, or the group id
  };
  // What one fragment says of itself, read from its sentence.
  struct Fragment;
  // A message: in progress, waiting for next(), or lent out by next().
  struct Slot {
    Key key;
    std::uint8_t pool = 0;  // the channel's place in the per-channel counts
    std::uint8_t total = 0, received = 0;
    int fillBits = 0;
    std::int64_t lastSentence = 0;         // the assembler's sentence count at its last fragment
    std::optional<std::int64_t> lastTime;  // the tag-block time of its last fragment with one
    std::uint64_t started = 0;             // for the oldest on a channel
    std::array<std::int64_t, kMaxFragments> lines{};
    std::uint16_t payloadSize = 0;
    std::array<char, kMaxPayload> payload;
    // The first fragment's tag block, its texts copied into tagText.
    std::optional<std::int64_t> time, lineCount, relativeTime;
    std::array<std::uint8_t, 4> tagSizes{};  // source (first: a group's key), destination,
                                             // grouping, text
    bool tagCut = false;
    std::array<char, kTagText> tagText;
  };
  static constexpr std::size_t kPools = 6;  // A, B, 1, 2, empty, other
  static constexpr std::size_t kSlots = kPools * kMaxPerChannel + kMaxReady + 1;

  // Reads a VDM or VDO sentence as a fragment; false for any other sentence.
  static bool read(const navtap::nmea::Sentence& sentence, Fragment& out);
  void expire();
  void take(const Fragment& f, std::int64_t line);
  void start(const Fragment& f, std::int64_t line);
  bool append(Slot& s, const Fragment& f, std::int64_t line);
  void drop(std::size_t active, std::int64_t& reason);
  void ready(std::size_t slot);
  void releaseLent();
  std::size_t findActive(const Fragment& f) const;
  static std::string_view sourceOf(const Slot& s);

  AssemblerOptions options_;
  AssemblerCounts counts_;
  std::int64_t sentences_ = 0;
  std::uint64_t starts_ = 0;
  std::array<Slot, kSlots> slots_;
  std::array<std::uint8_t, kSlots> free_{};
  std::size_t freeCount_ = 0;
  std::array<std::uint8_t, kPools * kMaxPerChannel> active_{};
  std::size_t activeCount_ = 0;
  std::array<std::uint8_t, kPools> perPool_{};
  std::array<std::uint8_t, kMaxReady> ready_{};
  std::size_t readyFirst_ = 0, readyCount_ = 0;
  std::optional<std::uint8_t> lent_;
  AssembledMessage out_;
};

}  // namespace navtap::ais
