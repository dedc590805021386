// The reading loop and what it does with each line: echo it, parse it with navtap's own sentence
// parser, print its position report.
#pragma once

#include <mutex>
#include <string_view>

#include "app/parse_lock.h"
#include "intake/byte_source.h"
#include "navtap/nmea/parser.h"
#include "navtap/result.h"

namespace navtap::app {

// navtap's sentence parser: the library's parser with MediaTek's PMTK001 added, and one lock
// that each parse holds.
class ProcessParser {
 public:
  ProcessParser();

  // The library's parse under the lock, released on every way out. The reading loop is the only
  // caller, so the lock is never contended; it keeps the one instance safe for any other. In the
  // header, as the lock's two steps are: the loop takes it once a line.
  navtap::Result<navtap::nmea::Sentence> parse(std::string_view line) const {
    std::lock_guard held(lock_);
    return parser_.parse(line);
  }

 private:
  navtap::nmea::Parser parser_;
  mutable ParseLock lock_;
};

// The one instance for the whole process, configured on first use and never changed afterwards.
const ProcessParser& processParser();

// Runs until the line scanner over source gives no more lines or a line is rejected. Each line is
// echoed on standard output, then parsed; a GGA, GLL or RMC sentence gets its position report.
// Succeeds when the stream ended; otherwise the error for the fatal report: the parser's,
// unchanged, for the first line that is not an accepted sentence, or the one that ended intake.
navtap::Result<void> runReadingLoop(intake::ByteSource& source);

}  // namespace navtap::app
