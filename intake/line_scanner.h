// Cuts a byte stream into lines.
//
// A line ends at LF; the LF and one CR right before it are dropped. When the source fails, ends,
// or stays empty for 101 reads in a row, the bytes still held are delivered first (complete lines,
// then the rest as a final line without LF), and only then does next() give nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "intake/byte_source.h"
#include "navtap/nmea/line.h"
#include "navtap/result.h"

namespace navtap::intake {

inline constexpr std::size_t kMaxBuffer = 65536;  // a line together with its LF
inline constexpr int kMaxEmptyReads = 100;        // tolerated in a row; the next one ends intake

class LineScanner {
 public:
  explicit LineScanner(ByteSource& source, std::size_t maxBuffer = kMaxBuffer);

  // The next line, valid until the next call; nothing once intake has ended.
  std::optional<std::string_view> next() {
    // The usual case here, in the header: a whole line already held (each read brings dozens).
    const std::size_t lf = navtap::nmea::findLineEnd({buffer_.data() + start_, end_ - start_});
    if (lf != std::string_view::npos) return take(start_ + lf);
    return readOn(end_);
  }

  // The line that next() gave last, in place, together with the byte right after it, which the
  // caller may overwrite: that byte held the line's CR or LF, consumed and never read again, or it
  // is the byte kept free past the read room for a final line. So a caller can put one byte after
  // the line and pass both on in one piece without a copy; the line's own bytes must stay as they
  // are. Valid as long as the line is.
  std::span<char> lineWithSpareByte() {
    // line_ is a read-only view into buffer_; the same bytes, writable.
    return {buffer_.data() + (line_.data() - buffer_.data()), line_.size() + 1};
  }

  // After next() gave nothing: the error that ended intake, or none when the stream ended.
  const std::optional<navtap::Error>& error() const { return error_; }

 private:
  // The line from start_ to the LF at offset at, which is consumed with it.
  std::string_view take(std::size_t at) {
    line_ = navtap::nmea::lineOf({buffer_.data() + start_, at - start_});
    start_ = at + 1;
    return line_;
  }
  // next() when the bytes held before offset searchFrom have no LF: reads until a line is
  // complete or intake ends.
  std::optional<std::string_view> readOn(std::size_t searchFrom);
  // Reads until bytes arrive or intake ends, after moving the bytes held to the front; gives the
  // offset up to which the bytes held are known to have no LF.
  std::size_t fill();
  // Records the error that ends intake, unless one is recorded already.
  void record(navtap::Error error);

  ByteSource& source_;
  std::size_t maxBuffer_;
  std::vector<char> buffer_;  // maxBuffer_ bytes for reads, and the spare byte after a final line
  std::string_view line_;     // the line given last
  std::size_t start_ = 0;     // first byte not yet handed out
  std::size_t end_ = 0;       // one past the last byte received
  bool ended_ = false;        // an error or end of stream is recorded
  std::optional<navtap::Error> error_;
};

}  // namespace navtap::intake
