#include "tools/check/report_buffer.h"

#include <charconv>

#include "app/console.h"

namespace navtap::check {

void ReportBuffer::add(std::string_view file, std::uint64_t line, std::string_view message) {
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, line);
  (void)ec;  // 24 digits hold any 64-bit number
  text_.append(file)
      .append(1, ':')
      .append(digits, end)
      .append(": ")
      .append(message)
      .append(1, '\n');
  if (text_.size() >= kFlushAt) flush();
}

void ReportBuffer::flush() {
  if (text_.empty()) return;
  navtap::app::writeOut(text_);
  text_.clear();
}

}  // namespace navtap::check
