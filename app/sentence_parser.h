// navtap's own sentence parser: the library's parser with MediaTek's PMTK001 added, one instance
// for the whole process, and one lock that each parse holds.
#pragma once

#include <mutex>
#include <string_view>

#include "navtap/nmea/parser.h"
#include "navtap/result.h"

namespace navtap::app {

class ProcessParser {
 public:
  ProcessParser();

  // The library's parse under the lock, released on every way out. The reading loop is the only
  // caller, so the lock is never contended; it keeps the one instance safe for any other.
  navtap::Result<navtap::nmea::Sentence> parse(std::string_view line) const;

 private:
  navtap::nmea::Parser parser_;
  mutable std::mutex mutex_;
};

// The one instance, configured on first use and never changed afterwards.
const ProcessParser& processParser();

}  // namespace navtap::app
