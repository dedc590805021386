#include "app/line_handler.h"

#include <string>

#include "app/console.h"
#include "app/report.h"
#include "app/sentence_parser.h"

namespace app {

std::optional<navtap::Error> handleLine(std::string_view raw) {
  // The parser's lock is held only while it parses, never while the report is written.
  auto sentence = processParser().parse(raw);
  if (!sentence) return sentence.error();
  static std::string report;  // reused, so a report costs no allocation
  if (positionReport(*sentence, report)) writeOut(report);
  return std::nullopt;
}

}  // namespace app
