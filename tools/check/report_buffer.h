// navtap-check's standard output: refused lines collected and written in large pieces, each piece
// whole lines, so that a capture with many bad lines costs few writes and a console never sees a
// UTF-8 sequence cut in two. The checker flushes after each read of its input, so a report
// goes out as soon as its line has been read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "navtap/result.h"

namespace navtap::check {

class ReportBuffer {
 public:
  ReportBuffer() { text_.reserve(kFlushAt + 4096); }
  ReportBuffer(const ReportBuffer&) = delete;
  ReportBuffer& operator=(const ReportBuffer&) = delete;

  // Adds "FILE:LINE: MESSAGE" and an LF; writes what is held once it reaches 64 KiB. The error is
  // that of the write.
  navtap::Result<void> add(std::string_view file, std::uint64_t line, std::string_view message);
  // Writes what is held to standard output.
  navtap::Result<void> flush();

 private:
  static constexpr std::size_t kFlushAt = 1 << 16;
  std::string text_;
};

}  // namespace navtap::check
