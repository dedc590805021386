// The reading loop: every line from the source is echoed, then handled.
#pragma once

#include <optional>

#include "intake/byte_source.h"
#include "navtap/result.h"

namespace navtap::app {

// Runs until the line scanner over source gives no more lines or a line is rejected. Nothing
// when the stream ended; otherwise the error for the fatal report (the line handler's, or the
// one that ended intake).
std::optional<navtap::Error> runReadingLoop(intake::ByteSource& source);

}  // namespace navtap::app
