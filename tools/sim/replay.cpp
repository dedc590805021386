/*
 * Cuts a capture into lines and hands them out one per batch; a single running count picks the
 * line and sets its due time, so looping needs no reset.
 */
#include "tools/sim/replay.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace navtap::sim {

navtap::Result<std::vector<std::string>> readCapture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return navtap::Error{"cannot read " + path + ": " + std::strerror(errno)};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return navtap::Error{"cannot read " + path + ": " + std::strerror(errno)};
  if (bytes.empty()) return navtap::Error{path + " is empty: nothing to replay"};
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < bytes.size();) {
    std::size_t lf = bytes.find('\n', from);
    // Without a closing LF the last piece runs to the end of the bytes: "a\nb" gives "a\n" and
    // "b".
    std::size_t to = lf == std::string::npos ? bytes.size() : lf + 1;
    lines.push_back(bytes.substr(from, to - from));
    from = to;
  }
  return lines;
}

Replay::Replay(std::vector<std::string> lines, double linesPerSecond, bool loop)
    : lines_(std::move(lines)), linesPerSecond_(linesPerSecond), loop_(loop) {}

std::optional<Batch> Replay::next() {
  if (!loop_ && sent_ >= lines_.size()) return std::nullopt;
  Batch b;
  b.lines = {lines_[sent_ % lines_.size()]};
  // The count runs on across rounds, so due times keep rising: with 3 lines at 2 a second, the
  // fourth batch is the first line again, due at 1.5 s.
  if (linesPerSecond_ > 0) b.due = static_cast<double>(sent_) / linesPerSecond_;
  ++sent_;
  return b;
}

}  // namespace navtap::sim
