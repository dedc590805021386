// Reads a capture file through the library's stream reader, with the parser given; lines the
// parser refuses are counted and skipped. The one place that reads captures for the epochs
// example and its tests.
#pragma once

#include <fstream>
#include <string>

#include "navtap/nmea.h"
#include "navtap/nmea/reader.h"
#include "navtap/result.h"

namespace navtap::examples {

// Calls onSentence(const navtap::nmea::Sentence&) for each accepted line of the file, in order;
// the sentence's views live only during the call. Gives the reader's counts, or an error that
// names a file that cannot be read.
template <class OnSentence>
navtap::Result<navtap::nmea::ReaderCounts> forEachSentence(const std::string& path,
                                                           const navtap::nmea::Parser& parser,
                                                           OnSentence&& onSentence) {
  std::ifstream in(path, std::ios::binary);  // CR LF and any 0x1A reach the reader unchanged
  if (!in) return navtap::Error{"cannot read " + path};
  navtap::nmea::Reader reader(parser);
  auto read = reader.read(in, [&](const navtap::nmea::Reader::Item& item) {
    if (item.sentence) onSentence(*item.sentence);
  });
  if (!read) return navtap::Error{"cannot read " + path + ": " + read.error().message};
  return reader.counts();
}

}  // namespace navtap::examples
