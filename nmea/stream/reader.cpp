#include "navtap/nmea/reader.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "nmea/stream/record_stash.h"

namespace navtap::nmea {

namespace {

constexpr std::size_t kBlock = 1 << 16;  // bytes per read of an istream

}  // namespace

Reader::Reader(Parser parser, std::size_t maxLine)
    : parser_(std::move(parser)),
      // maxLine_ + 1 bytes are searched for an LF, so it stays below the largest size.
      maxLine_(std::clamp<std::size_t>(maxLine, 1, std::numeric_limits<std::size_t>::max() - 1)),
      stash_(std::make_unique<detail::RecordStash>()),
      countOfType_(kFirstAddedTypeIndex, 0) {}

Reader::Reader(Reader&&) = default;
Reader& Reader::operator=(Reader&&) = default;
Reader::~Reader() = default;

std::uint64_t ReaderCounts::acceptedOf(std::string_view type) const {
  std::uint64_t n = 0;
  for (const TypeCount& t : acceptedByType) n += t.type == type ? t.count : 0;
  return n;
}

navtap::Error Reader::streamEnded() { return navtap::Error{"nmea: the stream has ended"}; }

bool Reader::feed(std::string_view bytes) {
  hasItem_ = false;
  if (partialTaken_) {
    partial_.clear();
    partialTaken_ = false;
  }
  // The current item ends here, and with it any need of the bytes items have taken.
  if (pending_.empty()) {
    backlog_.clear();
  } else {
    own();
    dropTakenFront();
  }
  if (finished_) return false;
  if (pending_.empty()) {
    pending_ = bytes;
    return true;
  }
  // Lines still waiting in the bytes fed before: they go first, so both are kept in one run, in
  // the reader's own buffer.
  const std::size_t kept = pending_.size();  // pending_ is backlog_'s end
  backlog_.insert(backlog_.end(), bytes.begin(), bytes.end());
  pending_ = {backlog_.data() + backlog_.size() - kept - bytes.size(), kept + bytes.size()};
  return true;
}

// Bytes already taken from the buffer's front are dropped once they are at least half of it, so
// that feeding without draining costs time and memory in proportion to what is pending.
void Reader::dropTakenFront() {
  const auto at = static_cast<std::size_t>(pending_.data() - backlog_.data());
  if (at > 0 && at >= backlog_.size() / 2) {
    backlog_.erase(backlog_.begin(), backlog_.begin() + static_cast<std::ptrdiff_t>(at));
    pending_ = {backlog_.data(), pending_.size()};
  }
}

void Reader::own() {
  if (pending_.empty()) return;
  const auto before = std::less<const char*>();
  const char* first = backlog_.data();
  const bool inBacklog = !backlog_.empty() && !before(pending_.data(), first) &&
                         before(pending_.data(), first + backlog_.size());
  if (inBacklog) return;
  backlog_.assign(pending_.begin(), pending_.end());
  pending_ = {backlog_.data(), backlog_.size()};
}

void Reader::finish() {
  finished_ = true;
  hasItem_ = false;
  // The caller may free its last bytes now: what is pending is the reader's own from here on.
  dropTaken();
  own();
  if (partialTaken_) {
    partial_.clear();
    partialTaken_ = false;
  }
}

void Reader::reset() {
  pending_ = {};
  pendingAt_ = 0;
  partial_.clear();
  partialAt_ = 0;
  partialTaken_ = false;
  backlog_.clear();
  skipping_ = false;
  finished_ = false;
  hasItem_ = false;
  lineNumber_ = 0;
}

void Reader::dropTaken() {
  if (pending_.empty()) backlog_.clear();
}

// Inline: the reader's one hot path is next() cutting a line and emit() parsing it.
inline const Reader::Item* Reader::emit(std::string_view line, std::uint64_t offset, bool tooLong) {
  ++counts_.lines;
  item_.number = ++lineNumber_;
  hasItem_ = true;
  item_.offset = offset;
  item_.line = line;
  item_.tooLong = tooLong;
  // The last record of a type that holds a vector goes to the stash, for its type's next line.
  if (item_.sentence) stash_->keep(item_.sentence->value);
  if (tooLong) {
    item_.sentence = lineTooLongError();
    countRefused(navtap::ErrorKind::kLineTooLong);
    return &item_;
  }
  // Built in the item rather than moved into it; should the parse throw, the item holds an error.
  std::destroy_at(&item_.sentence);
  try {
    ::new (static_cast<void*>(&item_.sentence))
        navtap::Result<Sentence>(parser_.parseLending(line, *stash_));
  } catch (...) {
    ::new (static_cast<void*>(&item_.sentence)) navtap::Result<Sentence>(navtap::Error{});
    throw;
  }
  if (item_.sentence) {
    ++counts_.accepted;
    // A type seen before has its count's place under its index; the rest is countAccepted's.
    const std::uint32_t index = item_.sentence->typeIndex;
    if (index < countOfType_.size() && countOfType_[index] != 0) {
      ++counts_.acceptedByType[countOfType_[index] - 1].count;
    } else {
      countAccepted(item_.sentence->type, index);
    }
  } else {
    countRefused(item_.sentence.error().kind);
  }
  return &item_;
}

const Reader::Item* Reader::next() {
  hasItem_ = false;
  if (partialTaken_) {
    partial_.clear();
    partialTaken_ = false;
  }
  auto take = [this](std::size_t n) {
    std::string_view taken = pending_.substr(0, n);
    pending_.remove_prefix(n);
    pendingAt_ += n;
    return taken;
  };
  while (true) {
    if (skipping_) {
      // The rest of a too-long line, up to and with its LF, is dropped as it arrives.
      std::size_t lf = findLineEnd(pending_);
      if (lf == std::string_view::npos) {
        take(pending_.size());
        dropTaken();
        return nullptr;
      }
      take(lf + 1);
      skipping_ = false;
      continue;
    }
    if (partial_.empty()) {
      // The usual case: the whole line lies in the bytes fed, and its item views them. Only
      // maxLine_ + 1 bytes are searched: past them the line is too long wherever its LF is.
      const std::uint64_t at = pendingAt_;
      const char* first = pending_.data();
      const std::size_t window = std::min(pending_.size(), maxLine_ + 1);
      if (const void* lf = window > 0 ? std::memchr(first, '\n', window) : nullptr) {
        const auto size = static_cast<std::size_t>(static_cast<const char*>(lf) - first);
        pending_ = {first + size + 1, pending_.size() - size - 1};
        pendingAt_ += size + 1;
        return emit(lineOf({first, size}), at, false);
      }
      if (pending_.size() > maxLine_) {
        std::string_view head = take(maxLine_);
        skipping_ = true;
        return emit(head, at, true);
      }
      if (pending_.empty()) {
        dropTaken();
        return nullptr;
      }
      if (finished_) return emit(lineOf(take(pending_.size())), at, false);
      // A line that the next piece goes on with: its start is kept (at most maxLine_ bytes).
      partialAt_ = at;
      std::string_view start = take(pending_.size());
      partial_.assign(start.begin(), start.end());
      dropTaken();
      return nullptr;
    }
    // A line begun in an earlier piece: room more bytes without an LF make it too long.
    const std::size_t room = maxLine_ + 1 - partial_.size();
    std::size_t lf = findLineEnd(pending_.substr(0, room));
    if (lf != std::string_view::npos) {
      std::string_view rest = take(lf);
      take(1);
      partial_.insert(partial_.end(), rest.begin(), rest.end());
      partialTaken_ = true;
      return emit(lineOf({partial_.data(), partial_.size()}), partialAt_, false);
    }
    if (pending_.size() >= room) {
      std::string_view rest = take(room - 1);
      partial_.insert(partial_.end(), rest.begin(), rest.end());
      partialTaken_ = true;
      skipping_ = true;
      return emit({partial_.data(), partial_.size()}, partialAt_, true);
    }
    std::string_view rest = take(pending_.size());
    partial_.insert(partial_.end(), rest.begin(), rest.end());
    if (!finished_) {
      dropTaken();
      return nullptr;
    }
    partialTaken_ = true;
    return emit(lineOf({partial_.data(), partial_.size()}), partialAt_, false);
  }
}

void Reader::countAccepted(std::string_view type, std::uint32_t index) {
  auto& types = counts_.acceptedByType;
  if (index == kUntypedIndex) {
    // Sentences without a type of their own share the index: they count by their text.
    auto same = [&](const ReaderCounts::TypeCount& t) { return t.type == type; };
    auto found = std::find_if(types.begin(), types.end(), same);
    if (found == types.end()) {
      types.push_back({std::string(type), 1});
    } else {
      ++found->count;
    }
    return;
  }
  // The first sentence of its type: one parser gives each index one text.
  types.push_back({std::string(type), 1});
  if (index >= countOfType_.size()) countOfType_.resize(std::size_t{index} + 1, 0);
  countOfType_[index] = static_cast<std::uint32_t>(types.size());
}

std::size_t Reader::readBlock(std::istream& in, std::vector<char>& block) {
  block.resize(kBlock);
  in.read(block.data(), static_cast<std::streamsize>(block.size()));
  return static_cast<std::size_t>(in.gcount());
}

}  // namespace navtap::nmea
