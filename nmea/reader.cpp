#include "navtap/nmea/reader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace navtap::nmea {

namespace {

constexpr std::size_t kBlock = 1 << 16;  // bytes per read of an istream

// A data type of up to 7 characters as one number (its bytes, and its length in the top byte), so
// that finding its count is comparing numbers; a longer type is kLongType, and compared as text.
constexpr std::uint64_t kLongType = ~std::uint64_t{0};

std::uint64_t typeKey(std::string_view type) {
  auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(type[i])}; };
  if (type.size() == 3) return std::uint64_t{3} << 56 | byte(2) << 16 | byte(1) << 8 | byte(0);
  if (type.size() > 7) return kLongType;
  std::uint64_t key = std::uint64_t{type.size()} << 56;
  for (std::size_t i = 0; i < type.size(); ++i) {
    key |= byte(i) << (8 * i);
  }
  return key;
}

}  // namespace

Reader::Reader(Parser parser, std::size_t maxLine)
    : parser_(std::move(parser)),
      // maxLine_ + 1 bytes are searched for an LF, so it stays below the largest size.
      maxLine_(std::clamp<std::size_t>(maxLine, 1, std::numeric_limits<std::size_t>::max() - 1)) {}

void Reader::feed(std::string_view bytes) {
  if (finished_) return;
  if (partialTaken_) {
    partial_.clear();
    partialTaken_ = false;
  }
  if (pending_.empty()) {
    pending_ = bytes;
    return;
  }
  // Lines still waiting in the bytes fed before: they go first, so both are kept in one run.
  std::vector<char> joined;
  joined.reserve(pending_.size() + bytes.size());
  joined.insert(joined.end(), pending_.begin(), pending_.end());
  joined.insert(joined.end(), bytes.begin(), bytes.end());
  backlog_.swap(joined);
  pending_ = {backlog_.data(), backlog_.size()};
}

void Reader::finish() {
  finished_ = true;
  if (partialTaken_) {
    partial_.clear();
    partialTaken_ = false;
  }
}

// Inline: the reader's one hot path is next() cutting a line and emit() parsing it.
inline const Reader::Item* Reader::emit(std::string_view line, std::uint64_t offset, bool tooLong) {
  item_.number = ++counts_.lines;
  item_.offset = offset;
  item_.line = line;
  item_.tooLong = tooLong;
  if (tooLong) {
    item_.sentence = lineTooLongError();
    countRefused(navtap::ErrorKind::kLineTooLong);
    return &item_;
  }
  // Built in the item rather than moved into it; should the parse throw, the item holds an error.
  std::destroy_at(&item_.sentence);
  try {
    ::new (static_cast<void*>(&item_.sentence)) navtap::Result<Sentence>(parser_.parse(line));
  } catch (...) {
    ::new (static_cast<void*>(&item_.sentence)) navtap::Result<Sentence>(navtap::Error{});
    throw;
  }
  if (item_.sentence) {
    ++counts_.accepted;
    // A stream holds few data types: a small table of the ones seen, by their number, settles
    // the usual case here with one comparison; the rest is countAccepted's.
    const std::uint64_t key = typeKey(item_.sentence->type);
    const TypeSlot& slot = typeSlots_[slotOf(key)];
    if (slot.key == key && key != kLongType) {
      ++counts_.acceptedByType[slot.index].count;
    } else {
      countAccepted(item_.sentence->type, key);
    }
  } else {
    countRefused(item_.sentence.error().kind);
  }
  return &item_;
}

const Reader::Item* Reader::next() {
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
      if (pending_.empty()) return nullptr;
      if (finished_) return emit(lineOf(take(pending_.size())), at, false);
      // A line that the next piece goes on with: its start is kept (at most maxLine_ bytes).
      partialAt_ = at;
      std::string_view start = take(pending_.size());
      partial_.assign(start.begin(), start.end());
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
    if (!finished_) return nullptr;
    partialTaken_ = true;
    return emit(lineOf({partial_.data(), partial_.size()}), partialAt_, false);
  }
}

std::size_t Reader::slotOf(std::uint64_t key) {
  // Fibonacci hashing: the top bits of the product mix every byte of the type.
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 60);
}

void Reader::countAccepted(std::string_view type, std::uint64_t key) {
  // The types in the order they came, each with its number; the slot remembers the one found.
  auto& types = counts_.acceptedByType;
  std::size_t i = 0;
  while (i < types.size() &&
         !(typeKeys_[i] == key && (key != kLongType || types[i].type == type))) {
    ++i;
  }
  if (i == types.size()) {
    types.push_back({std::string(type), 0});
    typeKeys_.push_back(key);
  }
  ++types[i].count;
  if (key != kLongType) typeSlots_[slotOf(key)] = {key, i};
}

std::size_t Reader::readBlock(std::istream& in, std::vector<char>& block) {
  block.resize(kBlock);
  in.read(block.data(), static_cast<std::streamsize>(block.size()));
  return static_cast<std::size_t>(in.gcount());
}

}  // namespace navtap::nmea
