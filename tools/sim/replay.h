// A capture file played back line by line, each line exactly as it is in the file (its CR LF
// or LF, or none for a last line without one): back to back at the baud rate, or one every
// 1/linesPerSecond seconds, once or over and over.
#pragma once

#include <string>
#include <vector>

#include "navtap/result.h"
#include "tools/sim/source.h"

namespace navtap::sim {

// The file's bytes cut after each LF; an error if it cannot be read or holds nothing.
navtap::Result<std::vector<std::string>> readCapture(const std::string& path);

class Replay final : public Source {
 public:
  // linesPerSecond 0: back to back.
  Replay(std::vector<std::string> lines, double linesPerSecond, bool loop);

  std::optional<Batch> next() override;
  bool live() const override { return false; }

 private:
  std::vector<std::string> lines_;
  double linesPerSecond_;
  bool loop_;
  std::size_t sent_ = 0;  // over all rounds
};

}  // namespace navtap::sim
