// The serial port on Windows: the communications functions of kernel32, with overlapped reads.
//
// The open is one fixed sequence: CreateFileW, SetCommState, SetupComm, SetCommTimeouts,
// SetCommMask, then two events. The first step that fails ends it with the system's text for its
// error, and every step after the first closes what was made before it returns. A read is
// overlapped and waited for at once, with a limit of navtap's own beyond the driver's time-out;
// what the system is lent for it belongs to the port, never to the caller.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system_call.h"
#include "platform/system_error.h"
#include "platform/win32/utf16.h"
#include "platform/win32/windows_api.h"
#include "serial/port.h"

namespace navtap::serial {
namespace {

navtap::Error errorFor(DWORD code) {
  return navtap::Error{navtap::platform::systemErrorText(static_cast<long>(code))};
}
navtap::Error lastError() { return errorFor(::GetLastError()); }

// COM3 is opened as \\.\COM3, the device namespace, which is the only way to reach COM10 and
// above; a name that begins with a backslash is a path already and is used as it is.
std::string devicePath(const std::string& name) {
  if (!name.empty() && name.front() == '\\') return name;
  return "\\\\.\\" + name;
}

// The DCB's parity code for the settings' letter; false for a letter it has none for.
bool parityCode(char letter, BYTE& code) {
  constexpr struct {
    char letter;
    BYTE code;
  } kParities[] = {
      {'N', NOPARITY}, {'O', ODDPARITY}, {'E', EVENPARITY}, {'M', MARKPARITY}, {'S', SPACEPARITY}};
  for (const auto& p : kParities) {
    if (p.letter == letter) {
      code = p.code;
      return true;
    }
  }
  return false;
}

// The line settings: binary mode, DTR on while open, RTS off, no flow control of any kind, no
// parity checking or replacement of bad bytes, NUL bytes kept, every limit and every other
// character 0. The rate is the low 32 bits taken as unsigned, with no range check: the driver
// decides. False when the settings name a parity or stop bits the DCB cannot express.
bool lineSettings(const Settings& settings, DCB& dcb) {
  dcb = DCB{};
  dcb.DCBlength = sizeof(DCB);
  dcb.BaudRate = static_cast<DWORD>(static_cast<std::uint64_t>(settings.baudRate));
  dcb.fBinary = TRUE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fRtsControl = RTS_CONTROL_DISABLE;
  // SetCommState fails when XonChar equals XoffChar, and drivers that check it refuse a DCB with
  // both 0 ("The parameter is incorrect."). The usual DC1 and DC3 satisfy them; with fOutX and
  // fInX 0 neither character is sent or acted on, so the line is the same.
  dcb.XonChar = 0x11;
  dcb.XoffChar = 0x13;
  dcb.ByteSize = settings.dataBits;
  if (!parityCode(settings.parity, dcb.Parity)) return false;
  if (settings.stopBits != 1 && settings.stopBits != 2) return false;
  dcb.StopBits = settings.stopBits == 1 ? ONESTOPBIT : TWOSTOPBITS;
  return true;
}

// The read time-out in milliseconds, rounded up, at least 1; no limit as the longest wait the
// constant can hold. MAXDWORD itself is kept out: with it the read no longer waits for the first
// byte.
DWORD readTimeoutMs(std::optional<std::chrono::nanoseconds> timeout) {
  constexpr std::chrono::milliseconds::rep kLongest = MAXDWORD - 1;
  if (!timeout) return static_cast<DWORD>(kLongest);
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*timeout).count();
  return static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(ms, 1, kLongest));
}

// Both interval and multiplier MAXDWORD and a constant below it: a read completes at once with
// the bytes already waiting, else as soon as the first byte arrives, else after the constant with
// none. Writes never time out; navtap does not write.
COMMTIMEOUTS readTimeouts(std::optional<std::chrono::nanoseconds> readTimeout) {
  COMMTIMEOUTS t{};
  t.ReadIntervalTimeout = MAXDWORD;
  t.ReadTotalTimeoutMultiplier = MAXDWORD;
  t.ReadTotalTimeoutConstant = readTimeoutMs(readTimeout);
  t.WriteTotalTimeoutMultiplier = 0;
  t.WriteTotalTimeoutConstant = 0;
  return t;
}

// The recommended sizes, in bytes, of the driver's input and output queues.
constexpr DWORD kQueueBytes = 64;

// A manual-reset event, not signalled, for the overlapped reads or writes.
HANDLE newEvent() { return NAVTAP_SYSTEM(CreateEventW(nullptr, TRUE, FALSE, nullptr)); }

// The longest a read is waited for beyond the read time-out. The driver ends each read by
// COMMTIMEOUTS; a driver that never does (some USB adapters, once unplugged) must not hang navtap,
// so past this margin the read is cancelled and counts as an empty one.
constexpr DWORD kReadMarginMs = 10000;

// How long one read is waited for: the read time-out and the margin, or no limit with none.
DWORD readLimitMs(std::optional<std::chrono::nanoseconds> timeout) {
  if (!timeout) return INFINITE;
  const DWORD ms = readTimeoutMs(timeout);
  return ms > INFINITE - 1 - kReadMarginMs ? INFINITE - 1 : ms + kReadMarginMs;
}

}  // namespace

// The device and the events of its overlapped reads and writes; the write event is made with the
// read event, as the open's sequence has it, though navtap never writes.
struct Port::Device {
  // What an overlapped read lends the system: the OVERLAPPED and the bytes it reads into. They
  // live with the port, not on a read's stack or in the caller's buffer, so that a read the
  // system still owns after every wait has failed never writes into memory that has gone; the
  // bytes are copied out once the read has ended.
  struct Read {
    OVERLAPPED overlapped{};
    std::vector<char> bytes;
    bool lent = false;  // the read may still be the system's: every wait for its end failed
  };

  HANDLE handle;
  HANDLE readEvent;
  HANDLE writeEvent;
  DWORD readLimitMs;
  std::unique_ptr<Read> read = std::make_unique<Read>();
  ~Device() {
    NAVTAP_SYSTEM(CloseHandle(writeEvent));
    NAVTAP_SYSTEM(CloseHandle(readEvent));
    NAVTAP_SYSTEM(CloseHandle(handle));
    // Closing the device cancels a read still lent out, but the system may complete it later:
    // its memory stays to the end of the process.
    if (read->lent && !HasOverlappedIoCompleted(&read->overlapped)) (void)read.release();
  }
};

navtap::Result<Port> Port::open(const Settings& settings) {
  // Share mode 0: no other program can hold the device while this one does. OPEN_EXISTING:
  // nothing is ever created.
  std::wstring path;
  navtap::platform::appendUtf16(devicePath(settings.deviceName), path);
  HANDLE handle = NAVTAP_SYSTEM(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr));
  if (handle == INVALID_HANDLE_VALUE) return lastError();

  // Each later step closes the device before it returns its error.
  auto fail = [handle](DWORD code) {
    NAVTAP_SYSTEM(CloseHandle(handle));
    return errorFor(code);
  };
  DCB dcb;
  if (!lineSettings(settings, dcb)) return fail(ERROR_INVALID_PARAMETER);
  if (!NAVTAP_SYSTEM(SetCommState(handle, &dcb))) return fail(::GetLastError());
  if (!NAVTAP_SYSTEM(SetupComm(handle, kQueueBytes, kQueueBytes))) return fail(::GetLastError());
  COMMTIMEOUTS timeouts = readTimeouts(settings.readTimeout);
  if (!NAVTAP_SYSTEM(SetCommTimeouts(handle, &timeouts))) return fail(::GetLastError());
  if (!NAVTAP_SYSTEM(SetCommMask(handle, EV_RXCHAR))) return fail(::GetLastError());
  HANDLE readEvent = newEvent();
  if (readEvent == nullptr) return fail(::GetLastError());
  HANDLE writeEvent = newEvent();
  if (writeEvent == nullptr) {
    DWORD code = ::GetLastError();
    NAVTAP_SYSTEM(CloseHandle(readEvent));
    return fail(code);
  }
  return Port(std::unique_ptr<Device>(
      new Device{handle, readEvent, writeEvent, readLimitMs(settings.readTimeout)}));
}

Port::Port(std::unique_ptr<Device> device) : device_(std::move(device)) {}
Port::Port(Port&& other) noexcept = default;
Port& Port::operator=(Port&& other) noexcept = default;
Port::~Port() = default;

// The time-outs make the system do the waiting: the read completes with the first bytes, or
// with none after the read time-out. The thread waits on the read's event, for at most the read
// time-out and a margin (readLimitMs): a read that the driver has not ended by then is cancelled
// and waited out, and unless it had bytes by then it is an empty read.
ReadResult Port::read(std::span<char> buffer) {
  Device& d = *device_;
  Device::Read& r = *d.read;
  // A read that every wait failed to see end may still be the system's, with this state.
  if (r.lent && !HasOverlappedIoCompleted(&r.overlapped)) return {0, errorFor(ERROR_IO_PENDING)};
  r.lent = false;
  if (r.bytes.size() < buffer.size()) r.bytes.resize(buffer.size());
  r.overlapped = OVERLAPPED{};
  r.overlapped.hEvent = d.readEvent;
  if (!NAVTAP_SYSTEM(ResetEvent(d.readEvent))) return {0, lastError()};

  // No byte count for ReadFile: with an OVERLAPPED the count it would write is not to be relied
  // on, so it is taken from GetOverlappedResult, whether the read completed at once or is
  // pending. A failure other than "pending" started nothing, and nothing was read.
  const auto size = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
  if (!NAVTAP_SYSTEM(ReadFile(d.handle, r.bytes.data(), size, nullptr, &r.overlapped))) {
    const DWORD code = ::GetLastError();
    if (code != ERROR_IO_PENDING) return {0, errorFor(code)};
  }
  auto delivered = [&](DWORD count, std::optional<navtap::Error> error) -> ReadResult {
    std::copy_n(r.bytes.data(), std::min<std::size_t>(count, size), buffer.data());
    return {std::min<std::size_t>(count, size), std::move(error)};
  };

  DWORD count = 0;
  std::optional<navtap::Error> error;  // of a wait that failed with the read under way
  const DWORD waited = NAVTAP_SYSTEM(WaitForSingleObject(d.readEvent, d.readLimitMs));
  if (waited == WAIT_OBJECT_0) {
    if (NAVTAP_SYSTEM(GetOverlappedResult(d.handle, &r.overlapped, &count, FALSE))) {
      return delivered(count, std::nullopt);
    }
    error = lastError();
    if (HasOverlappedIoCompleted(&r.overlapped)) return delivered(count, std::move(error));
  } else if (waited != WAIT_TIMEOUT) {
    error = lastError();
  }
  // The read is still under way, past its limit or after a wait that failed: the system owns
  // its state. Cancel it and wait until it has ended; it may have completed meanwhile, and its
  // bytes are the stream's. A read that the cancel ended is an empty read.
  NAVTAP_SYSTEM(CancelIoEx(d.handle, &r.overlapped));
  if (NAVTAP_SYSTEM(GetOverlappedResult(d.handle, &r.overlapped, &count, TRUE))) {
    return delivered(count, std::move(error));
  }
  const DWORD code = ::GetLastError();
  if (!HasOverlappedIoCompleted(&r.overlapped)) {
    r.lent = true;  // never ended in sight: the state stays lent, and no read starts on it
    return {0, error ? std::move(error) : errorFor(code)};
  }
  if (error || code == ERROR_OPERATION_ABORTED) return delivered(count, std::move(error));
  return delivered(count, errorFor(code));
}

}  // namespace navtap::serial
