#include "app/reading_loop.h"

#include <string_view>

#include "app/console.h"
#include "app/line_handler.h"
#include "intake/line_scanner.h"

namespace navtap::app {

std::optional<navtap::Error> runReadingLoop(intake::ByteSource& source) {
  intake::LineScanner scanner(source);
  // Each line stays where the scanner holds it until the next one is taken, which is as long as
  // its echo and its handling last; the echo is the line and an LF in one write, straight from
  // the scanner's buffer.
  while (std::optional<std::string_view> raw = scanner.next()) {
    writeOut(scanner.lineWithFeed());
    if (std::optional<navtap::Error> e = handleLine(*raw)) return e;
  }
  return scanner.error();
}

}  // namespace navtap::app
