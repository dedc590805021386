#include "app/line_handler.h"

#include "app/console.h"
#include "app/report.h"
#include "app/sentence_parser.h"

namespace navtap::app {

std::optional<navtap::Error> handleLine(std::string_view raw) {
  // The parser's lock is held only while it parses, never while the report is written.
  auto sentence = processParser().parse(raw);
  if (!sentence) return sentence.error();
  char buffer[kMaxReport];  // on the stack, so a report costs no allocation
  if (std::string_view report = positionReport(*sentence, buffer); !report.empty()) {
    writeOut(report);
  }
  return std::nullopt;
}

}  // namespace navtap::app
