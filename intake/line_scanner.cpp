#include "intake/line_scanner.h"

#include <cstring>

#include "navtap/nmea/line.h"

namespace navtap::intake {

// The buffer holds the longest line and one byte more: a full buffer without an LF is too long.
static_assert(kMaxBuffer == navtap::nmea::kMaxLine + 1);

LineScanner::LineScanner(ByteSource& source, std::size_t maxBuffer)
    : source_(source), maxBuffer_(maxBuffer), buffer_(maxBuffer + 1), line_(buffer_.data(), 0) {}

std::optional<std::string_view> LineScanner::readOn(std::size_t searchFrom) {
  // Bytes before searchFrom are known to hold no LF, so a long line that trickles in over many
  // reads is searched once, not once per read.
  while (true) {
    const char* base = buffer_.data();
    std::size_t lf = navtap::nmea::findLineEnd({base + searchFrom, end_ - searchFrom});
    if (lf != std::string_view::npos) return take(searchFrom + lf);
    if (end_ - start_ >= maxBuffer_) {
      // A full buffer and no LF: the bytes held are dropped, never delivered, even when a read
      // error came with the last of them.
      error_ = navtap::nmea::lineTooLongError();
      ended_ = true;
      start_ = end_ = 0;
      return std::nullopt;
    }
    if (ended_) {
      if (start_ == end_) return std::nullopt;
      // The final line, which has no LF.
      line_ = navtap::nmea::lineOf({base + start_, end_ - start_});
      start_ = end_;
      return line_;
    }
    searchFrom = fill();
  }
}

std::size_t LineScanner::fill() {
  // Move what is left to the front, so that the read is offered all the free room.
  if (start_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  const std::size_t searched = end_;
  std::span<char> room(buffer_.data() + end_, maxBuffer_ - end_);
  for (int empty = 0;;) {
    Chunk c = source_.read(room);
    if (c.count > room.size()) {
      record(navtap::Error{"line scanner: read returned an impossible count"});
      return searched;
    }
    end_ += c.count;
    if (c.error) {
      record(std::move(*c.error));
    } else if (c.endOfStream) {
      ended_ = true;
    }
    if (c.count > 0 || ended_) return searched;
    if (++empty > kMaxEmptyReads) {
      record(navtap::Error{"multiple Read calls return no data or error"});
      return searched;
    }
  }
}

void LineScanner::record(navtap::Error error) {
  // The first error stays; only end of stream (recorded as no error) gives way to a real one.
  if (!error_) error_ = std::move(error);
  ended_ = true;
}

}  // namespace navtap::intake
