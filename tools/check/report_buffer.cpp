/*
 * Gathers report lines in one string and writes them out together, when enough are held or when
 * flush is called.
 */
#include "tools/check/report_buffer.h"

#include <charconv>

#include "platform/output.h"

namespace navtap::check {

navtap::Result<void> ReportBuffer::add(std::string_view file, std::uint64_t line,
                                       std::string_view message) {
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, line);
  (void)ec;  // 24 digits hold any 64-bit number
  text_.append(file)
      .append(1, ':')
      .append(digits, end)
      .append(": ")
      .append(message)
      .append(1, '\n');
  if (text_.size() >= kFlushAt) return flush();
  return {};
}

navtap::Result<void> ReportBuffer::flush() {
  if (text_.empty()) return {};
  navtap::Result<void> written = navtap::platform::write(navtap::platform::Stream::kOut, text_);
  // Cleared even when the write failed, so a later flush does not send the same text again; the
  // caller learns of the failure from the result.
  text_.clear();
  return written;
}

}  // namespace navtap::check
