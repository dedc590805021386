// A pseudo-terminal pair for the tests: the test writes to the master side, the code under test
// opens the slave by its path. Both sides are raw before the first byte moves, and the test holds
// a descriptor of its own on the slave, so the slave stays alive between the opens of others and
// its queues can be watched.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace test {

// The slave's termios as the kernel holds it, speeds as numbers.
struct TermSettings {
  std::uint32_t iflag = 0, oflag = 0, cflag = 0, lflag = 0;
  std::uint8_t vmin = 0, vtime = 0;
  std::uint32_t ispeed = 0, ospeed = 0;
};

class Pty {
 public:
  // Opens a new pair, both sides raw. Throws std::runtime_error on failure.
  static Pty open();
  Pty(Pty&& other) noexcept;
  Pty& operator=(Pty&&) = delete;
  ~Pty();

  const std::string& slavePath() const { return slavePath_; }
  int masterFd() const { return master_; }
  int slaveFd() const { return slave_; }

  // Writes all of bytes to the master (blocking while the slave's queue is full). Throws on
  // failure.
  void write(std::string_view bytes) const;
  // What has been written to the slave (by anyone) and not yet taken here, without waiting.
  std::string written() const;
  // Closes the master: every reader of the slave sees a hang-up.
  void closeMaster();
  // The slave's settings, read through the test's own slave descriptor.
  TermSettings slaveSettings() const;
  // Whether the slave is in exclusive mode, where only root can open it again.
  bool exclusive() const;
  // Waits until some program has put the slave in exclusive mode (navtap does so when it opens
  // the port); true if that happened within timeout.
  bool waitForExclusive(std::chrono::milliseconds timeout) const;
  // Waits until every byte written so far has been read from the slave by someone else; true if
  // that happened within timeout.
  bool waitUntilTaken(std::chrono::milliseconds timeout) const;

 private:
  Pty() = default;
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

}  // namespace test
