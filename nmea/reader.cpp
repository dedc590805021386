#include "navtap/nmea/reader.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace navtap::nmea {

namespace {

constexpr std::size_t kBlock = 1 << 16;  // bytes per read of an istream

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
      std::size_t lf = findLineEnd(pending_.substr(0, maxLine_ + 1));
      if (lf != std::string_view::npos) {
        std::string_view line = take(lf);
        take(1);
        return emit(lineOf(line), at, false);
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

const Reader::Item* Reader::emit(std::string_view line, std::uint64_t offset, bool tooLong) {
  item_.number = ++counts_.lines;
  item_.offset = offset;
  item_.line = line;
  item_.tooLong = tooLong;
  if (tooLong) {
    item_.sentence = navtap::Error{std::string(kLineTooLong)};
    ++counts_.refused;
    ++counts_.tooLong;
    return &item_;
  }
  item_.sentence = parser_.parse(line);
  if (item_.sentence) {
    ++counts_.accepted;
    countAccepted(item_.sentence->type);
  } else {
    ++counts_.refused;
  }
  return &item_;
}

void Reader::countAccepted(std::string_view type) {
  // A stream holds few data types, mostly in runs (GSV after GSV): the last one found is tried
  // first, then the others in the order they came.
  auto& types = counts_.acceptedByType;
  if (lastType_ < types.size() && types[lastType_].type == type) {
    ++types[lastType_].count;
    return;
  }
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (types[i].type == type) {
      lastType_ = i;
      ++types[i].count;
      return;
    }
  }
  lastType_ = types.size();
  types.push_back({std::string(type), 1});
}

std::size_t Reader::readBlock(std::istream& in, std::vector<char>& block) {
  block.resize(kBlock);
  in.read(block.data(), static_cast<std::streamsize>(block.size()));
  return static_cast<std::size_t>(in.gcount());
}

}  // namespace navtap::nmea
