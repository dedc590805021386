// Reads a capture file line by line and parses each line; lines the parser refuses are counted
// and skipped. The one place that reads captures for the epochs example and its tests: when the
// library's stream reader is there, forEachSentence becomes a loop over it.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "navtap/nmea.h"
#include "navtap/result.h"

namespace navtap::examples {

struct CaptureCounts {
  std::int64_t lines = 0;
  std::int64_t refused = 0;
};

// Calls onSentence(const navtap::nmea::Sentence&) for each accepted line of the file, in order;
// the sentence's views live only during the call. The error names a file that cannot be read.
template <class OnSentence>
navtap::Result<CaptureCounts> forEachSentence(const std::string& path,
                                              const navtap::nmea::Parser& parser,
                                              OnSentence&& onSentence) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return navtap::Error{"cannot read " + path};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CaptureCounts counts;
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++counts.lines;
    auto sentence = parser.parse(line);
    if (!sentence) {
      ++counts.refused;
      continue;
    }
    onSentence(*sentence);
  }
  return counts;
}

}  // namespace navtap::examples
