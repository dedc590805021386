// The serial port: open a device by name with navtap's fixed line settings, then read it.
//
// One header for every platform; it names no OS type. The backend (port_posix.cpp or
// port_win32.cpp) is chosen by CMake and implements all of it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "navtap/result.h"

namespace navtap::serial {

// The rate a port is opened at unless the settings name another.
inline constexpr std::int64_t kDefaultBaudRate = 4800;

// A read time-out of kNoReadLimit: a read waits for bytes as long as it takes.
inline constexpr std::optional<std::chrono::nanoseconds> kNoReadLimit = std::nullopt;

struct Settings {
  std::string deviceName;                    // COM3, ttyUSB0, /dev/ttyUSB0, ...
  std::int64_t baudRate = kDefaultBaudRate;  // only its low 32 bits reach the driver
  // The longest wait of one read, or kNoReadLimit. Zero or less: a read takes what is waiting
  // and waits no longer than the system's shortest wait (none on Linux, 1 ms on Windows).
  std::optional<std::chrono::nanoseconds> readTimeout = std::chrono::seconds(300);
  std::uint8_t dataBits = 8;  // 5 to 8
  char parity = 'N';          // N(one), O(dd), E(ven), M(ark) or S(pace)
  std::uint8_t stopBits = 1;  // 1 or 2
};

// What one read gave: bytes at the front of the buffer, and the error that came with them.
// A count of 0 with no error means the read time-out ran out with nothing received.
struct ReadResult {
  std::size_t count = 0;
  std::optional<navtap::Error> error;
};

class Port {
 public:
  // Opens the device, then puts the line settings in force. The error holds the system's text
  // for the step that failed; a failed open never leaves the device held.
  static navtap::Result<Port> open(const Settings& settings);

  Port(Port&& other) noexcept;
  Port& operator=(Port&& other) noexcept;
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;
  ~Port();

  // Waits at most the read time-out for bytes and returns as soon as any have arrived, with all
  // that are waiting up to buffer.size(). Never reports end of stream: a hang-up is an error.
  ReadResult read(std::span<char> buffer);

 private:
  // What the backend holds open: a file descriptor, or a HANDLE and the events of its
  // overlapped reads. Each backend defines it and releases it in its destructor.
  struct Device;
  explicit Port(std::unique_ptr<Device> device);

  std::unique_ptr<Device> device_;
};

}  // namespace navtap::serial
