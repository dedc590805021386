// The simulator's end of the line: a new pseudo-terminal, whose other side a program opens by
// its path as it would open a receiver's serial port.
//
// The simulator keeps a descriptor of the program's side open itself: the line settings then
// live as long as the simulator does, it can drop what a reader left unread, and it can lift the
// exclusive mode that navtap sets, which on a pseudo-terminal outlives the program that set it and
// would keep every later reader but root out. Whether a reader has the device open is told by
// the kernel's open and close events on the device's path.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "navtap/result.h"
#include "tools/sim/player.h"

namespace navtap::sim {

class PseudoTerminal final : public Device {
 public:
  // A new pseudo-terminal, raw (no line discipline changes a byte) before the first byte moves,
  // its speed set to baud. The error carries the system's text.
  static navtap::Result<PseudoTerminal> create(std::int64_t baud);
  PseudoTerminal(PseudoTerminal&& other) noexcept;
  PseudoTerminal& operator=(PseudoTerminal&&) = delete;
  ~PseudoTerminal() override;

  const std::string& path() const { return path_; }

  navtap::Result<bool> waitForReader(std::optional<double> seconds) override;
  void forgetReader() override;
  navtap::Result<Outcome> write(std::string_view bytes) override;

  // Waits until the reader has taken every byte written (nothing left to read for a while), at
  // most `limit`, or until it has gone.
  void drain(std::chrono::milliseconds limit);
  // Closes the line: a reader sees the far end hang up.
  void close();

 private:
  PseudoTerminal() = default;
  // Takes the open and close events that have come, after waiting up to timeoutMs for one
  // (-1: without limit).
  std::optional<navtap::Error> takeEvents(int timeoutMs);

  int master_ = -1;
  int slave_ = -1;   // the simulator's own descriptor of the reader's side
  int watch_ = -1;   // inotify
  int readers_ = 0;  // opens less closes by others
  std::string path_;
};

}  // namespace navtap::sim
