#include "app/reading_loop.h"

#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "app/report.h"
#include "intake/line_scanner.h"
#include "platform/console.h"

namespace navtap::app {
namespace {

// Writes the line and an LF in one write, straight from the scanner's buffer: the LF goes into
// the spare byte after the line.
void echo(intake::LineScanner& scanner) {
  std::span<char> line = scanner.lineWithSpareByte();
  line.back() = '\n';
  navtap::platform::writeOut(std::string_view(line.data(), line.size()));
}

// Parses raw and writes its position report, if its type has one.
navtap::Result<void> handleLine(std::string_view raw) {
  // The parser's lock is held only while it parses, never while the report is written.
  auto sentence = processParser().parse(raw);
  if (!sentence) return std::move(sentence).error();
  char buffer[kMaxReport];  // on the stack, so a report costs no allocation
  if (std::string_view report = positionReport(*sentence, buffer); !report.empty()) {
    navtap::platform::writeOut(report);
  }
  return {};
}

}  // namespace

ProcessParser::ProcessParser() : parser_(navtap::nmea::navtapParser()) {}

const ProcessParser& processParser() {
  static const ProcessParser parser;
  return parser;
}

navtap::Result<void> runReadingLoop(intake::ByteSource& source) {
  intake::LineScanner scanner(source);
  // Each line stays where the scanner holds it until the next one is taken, which is as long as
  // its echo and its handling last.
  while (std::optional<std::string_view> raw = scanner.next()) {
    echo(scanner);
    if (navtap::Result<void> handled = handleLine(*raw); !handled) return handled;
  }
  if (const std::optional<navtap::Error>& ended = scanner.error()) return *ended;
  return {};
}

}  // namespace navtap::app
