// navtap-check's standard output: refused lines collected and written in large pieces, each piece
// whole lines, so that a capture with many bad lines costs few writes and a console never sees a
// UTF-8 sequence cut in two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace navtap::check {

class ReportBuffer {
 public:
  ReportBuffer() { text_.reserve(kFlushAt + 4096); }
  ReportBuffer(const ReportBuffer&) = delete;
  ReportBuffer& operator=(const ReportBuffer&) = delete;
  ~ReportBuffer() { flush(); }

  // Adds "FILE:LINE: MESSAGE" and an LF.
  void add(std::string_view file, std::uint64_t line, std::string_view message);
  // Writes what is held to standard output.
  void flush();

 private:
  static constexpr std::size_t kFlushAt = 1 << 16;
  std::string text_;
};

}  // namespace navtap::check
