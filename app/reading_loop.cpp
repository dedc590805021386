#include "app/reading_loop.h"

#include <string>
#include <string_view>

#include "app/console.h"
#include "app/line_handler.h"
#include "intake/line_scanner.h"

namespace app {

std::optional<navtap::Error> runReadingLoop(intake::ByteSource& source) {
  intake::LineScanner scanner(source);
  // The line with its LF, built in one buffer of the largest size a line can have, so that the
  // echo is one write and no line allocates.
  std::string echo;
  echo.reserve(intake::kMaxBuffer + 1);
  while (std::optional<std::string_view> line = scanner.next()) {
    echo.assign(*line);
    echo.push_back('\n');
    writeOut(echo);
    // The handler gets the copy, which stays put until the next line is taken.
    std::string_view raw(echo.data(), line->size());
    if (std::optional<navtap::Error> e = handleLine(raw)) return e;
  }
  return scanner.error();
}

}  // namespace app
