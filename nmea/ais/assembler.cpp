/*
 * Joins the AIS fragments of VDM and VDO sentences into whole messages, held in a fixed set of
 * slots. add() drops stale messages, reads the sentence into a Fragment and lets take() start,
 * extend or break a message; a complete one waits in a ring until next() hands it out. Between
 * calls a slot's index is in just one of free_, active_, ready_ and lent_. Call next() until it
 * gives null after each add(), since a full ring drops its oldest message, and finish() at the end
 * to count what stayed incomplete.
 */
#include "navtap/ais/assembler.h"

#include <algorithm>
#include <cstring>

#include "nmea/ais/assembler_fragment.h"

namespace navtap::ais {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace

Assembler::Assembler(AssemblerOptions options) : options_(options) {
  // At least 1, so that start() has a message to evict whenever a pool is at its limit.
  options_.perChannel = std::clamp<std::size_t>(options_.perChannel, 1, kMaxPerChannel);
  for (std::size_t i = 0; i < kSlots; ++i) free_[i] = static_cast<std::uint8_t>(kSlots - 1 - i);
  freeCount_ = kSlots;
}

// Includes complete messages still waiting in ready_, but not the one lent out by next().
std::int64_t Assembler::fragmentsInProgress() const {
  std::int64_t held = 0;
  for (std::size_t i = 0; i < activeCount_; ++i) held += slots_[active_[i]].received;
  for (std::size_t i = 0; i < readyCount_; ++i) {
    held += slots_[ready_[(readyFirst_ + i) % kMaxReady]].received;
  }
  return held;
}

void Assembler::add(const navtap::nmea::Sentence& sentence) { add(sentence, sentences_ + 1); }

void Assembler::add(const navtap::nmea::Sentence& sentence, std::int64_t line) {
  releaseLent();
  // Sentences that read() turns away count too, so the sentence window spans the whole stream.
  ++sentences_;
  expire();
  Fragment f;
  if (read(sentence, f)) take(f, line);
}

// Complete messages stay in ready_, and next() can still deliver them afterwards.
void Assembler::finish() {
  releaseLent();
  while (activeCount_ > 0) drop(activeCount_ - 1, counts_.unfinished);
}

// The result views the lent slot, so it holds only until the next call of add(), finish() or
// next(), which frees that slot.
const AssembledMessage* Assembler::next() {
  releaseLent();
  if (readyCount_ == 0) return nullptr;
  std::uint8_t index = ready_[readyFirst_];
  readyFirst_ = (readyFirst_ + 1) % kMaxReady;
  --readyCount_;
  lent_ = index;
  ++counts_.messages;

  const Slot& s = slots_[index];
  out_.payload = {s.payload.data(), s.payloadSize};
  out_.fillBits = s.fillBits;
  out_.channel = s.key.channel.view();
  out_.talker = s.key.talker.view();
  out_.ownShip = s.key.vdo;
  out_.lines = {s.lines.data(), s.received};
  out_.tagBlock = {};
  out_.tagBlock.time = s.time;
  out_.tagBlock.lineCount = s.lineCount;
  out_.tagBlock.relativeTime = s.relativeTime;
  if (s.tagSizes != decltype(s.tagSizes){}) {
    std::string_view* texts[] = {&out_.tagBlock.source, &out_.tagBlock.destination,
                                 &out_.tagBlock.grouping, &out_.tagBlock.text};
    // The texts lie back to back in the order start() stored them: sizes 3, 0, 2, 4 give offsets
    // 0, 3, 3, 5.
    std::size_t at = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      *texts[i] = {s.tagText.data() + at, s.tagSizes[i]};
      at += s.tagSizes[i];
    }
  }
  out_.tagBlockCut = s.tagCut;
  return &out_;
}

void Assembler::releaseLent() {
  if (!lent_) return;
  free_[freeCount_++] = *lent_;
  lent_.reset();
}

std::string_view Assembler::sourceOf(const Slot& s) { return {s.tagText.data(), s.tagSizes[0]}; }

void Assembler::expire() {
  // Backwards, because drop() moves the last entry into the gap, and that one has been checked
  // already. With a window of 5, a message last extended at sentence 10 survives sentence 15 and
  // goes at 16.
  for (std::size_t i = activeCount_; i-- > 0;) {
    const Slot& s = slots_[active_[i]];
    if (sentences_ - s.lastSentence > options_.sentenceWindow) drop(i, counts_.timedOutSentences);
  }
}

// A grouped message matches on id and source alone, so its fragments may differ in talker or
// channel.
std::size_t Assembler::findActive(const Fragment& f) const {
  for (std::size_t i = 0; i < activeCount_; ++i) {
    const Slot& s = slots_[active_[i]];
    if (s.key.grouped != f.key.grouped || s.key.id != f.key.id) continue;
    if (f.key.grouped ? sourceOf(s) == f.source
                      : s.key.vdo == f.key.vdo && s.key.talker.view() == f.key.talker.view() &&
                            s.key.channel.view() == f.key.channel.view()) {
      return i;
    }
  }
  return kNone;
}

// reason is the counter to raise. The last entry fills the gap, so active_ is not in order of age.
void Assembler::drop(std::size_t active, std::int64_t& reason) {
  std::uint8_t index = active_[active];
  Slot& s = slots_[index];
  ++reason;
  counts_.fragmentsDropped += s.received;
  --perPool_[s.pool];
  active_[active] = active_[--activeCount_];
  free_[freeCount_++] = index;
}

void Assembler::take(const Fragment& f, std::int64_t line) {
  if (f.malformed) {
    ++counts_.malformed;
    ++counts_.fragmentsDropped;
    // A count or number that does not fit still breaks the message of its key.
    if (f.keyed) {
      if (std::size_t i = findActive(f); i != kNone) {
        drop(i, f.total != slots_[active_[i]].total ? counts_.countChanged : counts_.outOfOrder);
      }
    }
    return;
  }
  if (f.number == 1) {
    // A single-fragment message skips the search and leaves an unfinished one with the same key
    // alone.
    if (std::size_t i = f.total > 1 ? findActive(f) : kNone; i != kNone) {
      const Slot& s = slots_[active_[i]];
      bool same = s.received == 1 && s.total == f.total &&
                  std::string_view(s.payload.data(), s.payloadSize) == f.payload;
      drop(i, same ? counts_.duplicate : counts_.restarted);
    }
    start(f, line);
    return;
  }
  std::size_t i = findActive(f);
  if (i == kNone) {
    ++counts_.orphans;
    ++counts_.fragmentsDropped;
    return;
  }
  std::uint8_t index = active_[i];
  Slot& s = slots_[index];
  // append() comes last because it changes the slot. With 2 fragments received, number 2 is a
  // duplicate, 4 is out of order and 3 is appended.
  std::int64_t* broken = nullptr;
  const std::optional<std::int64_t>& time = f.tagBlock->time;
  if (time && s.lastTime && *time - *s.lastTime > options_.secondsWindow) {
    broken = &counts_.timedOutSeconds;
  } else if (f.total != s.total) {
    broken = &counts_.countChanged;
  } else if (f.number <= s.received) {
    broken = &counts_.duplicate;
  } else if (f.number > s.received + 1) {
    broken = &counts_.outOfOrder;
  } else if (!append(s, f, line)) {
    broken = &counts_.tooLong;
  }
  if (broken) {
    ++counts_.fragmentsDropped;  // the fragment that broke it, which it does not hold
    drop(i, *broken);
    return;
  }
  // Leaves active_ as in drop(), but the slot goes to ready_ instead of free_.
  if (s.received == s.total) {
    --perPool_[s.pool];
    active_[i] = active_[--activeCount_];
    ready(index);
  }
}

void Assembler::start(const Fragment& f, std::int64_t line) {
  bool single = f.total == 1;
  if (!single && perPool_[f.pool] >= options_.perChannel) {
    std::size_t oldest = kNone;
    for (std::size_t i = 0; i < activeCount_; ++i) {
      const Slot& s = slots_[active_[i]];
      if (s.pool == f.pool && (oldest == kNone || s.started < slots_[active_[oldest]].started)) {
        oldest = i;
      }
    }
    drop(oldest, counts_.evicted);
  }
  // Taken without a check: kSlots must exceed what active_ and ready_ can hold together.
  std::uint8_t index = free_[--freeCount_];
  Slot& s = slots_[index];
  s.key = f.key;
  s.pool = f.pool;
  s.total = static_cast<std::uint8_t>(f.total);
  s.received = 0;
  s.payloadSize = 0;
  s.lastTime.reset();
  s.started = starts_++;

  // The first fragment's tag block, the source first: a group's key must be there whole.
  const navtap::nmea::TagBlock& tag = *f.tagBlock;
  s.time = tag.time;
  s.lineCount = tag.lineCount;
  s.relativeTime = tag.relativeTime;
  s.tagCut = false;
  s.tagSizes = {};
  const std::string_view texts[] = {tag.source, tag.destination, tag.grouping, tag.text};
  // Most feeds send no tag block: nothing to copy then.
  if (!texts[0].empty() || !texts[1].empty() || !texts[2].empty() || !texts[3].empty()) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      std::size_t size = texts[i].size();
      // Each size is kept in one byte. A text that does not fit is left out whole, and a shorter
      // one after it may still fit.
      if (size > 255 || size > kTagText - at) {
        s.tagCut = true;
        size = 0;
      }
      if (size > 0) std::memcpy(s.tagText.data() + at, texts[i].data(), size);
      s.tagSizes[i] = static_cast<std::uint8_t>(size);
      at += size;
    }
  }

  // The slot is not in active_ or perPool_ yet, so it goes straight back to free_ without drop().
  if (!append(s, f, line)) {
    ++counts_.tooLong;
    ++counts_.fragmentsDropped;
    free_[freeCount_++] = index;
    return;
  }
  if (single) {
    ready(index);
    return;
  }
  ++perPool_[s.pool];
  active_[activeCount_++] = index;
}

bool Assembler::append(Slot& s, const Fragment& f, std::int64_t line) {
  // Checked before anything is written, so a refused fragment leaves the slot unchanged.
  if (f.payload.size() > kMaxPayload - s.payloadSize) return false;
  std::memcpy(s.payload.data() + s.payloadSize, f.payload.data(), f.payload.size());
  s.payloadSize = static_cast<std::uint16_t>(s.payloadSize + f.payload.size());
  s.lines[s.received++] = line;
  // Overwritten each time: the message ends up with its last fragment's fill bits.
  s.fillBits = f.fillBits;
  s.lastSentence = sentences_;
  // A fragment without a time keeps the earlier one for the seconds check.
  if (f.tagBlock->time) s.lastTime = f.tagBlock->time;
  return true;
}

void Assembler::ready(std::size_t slot) {
  if (readyCount_ == kMaxReady) {
    std::uint8_t oldest = ready_[readyFirst_];
    readyFirst_ = (readyFirst_ + 1) % kMaxReady;
    --readyCount_;
    ++counts_.notTaken;
    counts_.fragmentsDropped += slots_[oldest].received;
    free_[freeCount_++] = oldest;
  }
  // Wraps around: with room for 4, first 3 and count 2, the slot goes to place 1.
  ready_[(readyFirst_ + readyCount_) % kMaxReady] = static_cast<std::uint8_t>(slot);
  ++readyCount_;
}

}  // namespace navtap::ais
