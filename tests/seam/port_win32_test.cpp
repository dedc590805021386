// The Windows serial backend against stand-ins for its system calls: the open's sequence and
// every value it hands the system, each step failing in turn with what was made closed again,
// the overlapped read's ways to end (a wait that fails while the read goes on among them), and
// the system error text.
#include "seam/win32_calls.h"
// The backend itself, its calls routed to the stand-ins above.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "serial/port_win32.cpp"
// Its error texts, with FormatMessageW routed to the stand-ins too.
#include "platform/system_error_win32.cpp"

namespace {

// Sets only the name and the rate. The other members keep the defaults of Settings, on which the
// tests that expect 8N1 and 300000 ms depend.
navtap::serial::Settings settingsFor(const std::string& device, std::int64_t baudRate = 4800) {
  navtap::serial::Settings s;
  s.deviceName = device;
  s.baudRate = baudRate;
  return s;
}

// A fresh record with the stand-in in place (or none).
void record(fake::StandIn standIn = {}) {
  fake::calls().standIn = std::move(standIn);
  fake::clear();
}

// Fails each call of that name, not just the first, and leaves calls of other names to their
// ordinary outcome.
fake::StandIn failing(const std::string& call, DWORD code) {
  return [call, code](const std::string& name) -> std::optional<fake::Outcome> {
    if (name != call) return std::nullopt;
    return fake::Outcome::failure(code);
  };
}

// The order is part of the expectation. CreateEventW stands twice, for the read event and then the
// write event, so the steps have the indexes 0 to 6.
const std::vector<std::string> kOpenSteps = {"CreateFileW",     "SetCommState", "SetupComm",
                                             "SetCommTimeouts", "SetCommMask",  "CreateEventW",
                                             "CreateEventW"};

// The flags word of a DCB: the 32 bits after BaudRate that hold fBinary to fAbortOnError.
std::uint32_t flagsWord(const DCB& dcb) {
  // The flags are bit-fields, which have neither an address nor an offsetof, so the word is found
  // from the member before it and copied out as bytes.
  std::uint32_t word;
  std::memcpy(&word, reinterpret_cast<const char*>(&dcb) + offsetof(DCB, BaudRate) + sizeof(DWORD),
              sizeof word);
  return word;
}

TEST(PortSeam, OpenHandsTheSystemNavtapsSettings) {
  // The memcmp below covers the whole structure and its length is written as 28 by hand, so
  // another layout has to stop the build.
  static_assert(sizeof(DCB) == 28);
  static_assert(sizeof(COMMTIMEOUTS) == 20);
  record();
  auto port = navtap::serial::Port::open(settingsFor("COM3"));
  ASSERT_TRUE(port.has_value()) << port.error().message;
  const fake::Calls& c = fake::calls();
  EXPECT_EQ(c.made, kOpenSteps);

  // The bare name gains the device prefix; without the escapes the path reads \\.\COM3.
  EXPECT_EQ(c.path, L"\\\\.\\COM3");
  EXPECT_EQ(c.access, static_cast<DWORD>(GENERIC_READ | GENERIC_WRITE));
  EXPECT_EQ(c.share, 0u) << "held exclusively";
  EXPECT_FALSE(c.security);
  EXPECT_EQ(c.disposition, static_cast<DWORD>(OPEN_EXISTING)) << "nothing is ever created";
  // Without FILE_FLAG_OVERLAPPED reads on the handle would be synchronous: ReadFile would block
  // until done, and none could be left pending, waited for with a limit and cancelled.
  EXPECT_EQ(c.attributes, static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED));
  EXPECT_FALSE(c.templateFile);

  // The DCB: cleared, then length, rate, 8N1, the flags word 0x11 (fBinary, DTR on, RTS off) and
  // XON/XOFF characters DC1/DC3, which SetCommState wants different though fOutX and fInX are 0.
  DCB want;
  // memset clears the reserved members and any padding too, which the memcmp below compares along
  // with the rest.
  std::memset(&want, 0, sizeof want);
  want.DCBlength = 28;
  want.BaudRate = 4800;
  want.ByteSize = 8;
  want.Parity = NOPARITY;
  want.StopBits = ONESTOPBIT;
  want.XonChar = 0x11;
  want.XoffChar = 0x13;
  // Bit 0 is fBinary, and bits 4 and 5 hold fDtrControl, where DTR_CONTROL_ENABLE is 1: 0x01 +
  // 0x10 = 0x11. It has nothing to do with the equal value of XonChar.
  const std::uint32_t flags = 0x11;
  std::memcpy(reinterpret_cast<char*>(&want) + offsetof(DCB, BaudRate) + sizeof(DWORD), &flags,
              sizeof flags);
  // This covers every byte of the DCB but tells only that something differs; the checks that
  // follow tell which member.
  EXPECT_EQ(std::memcmp(&c.dcb, &want, sizeof want), 0);
  EXPECT_EQ(flagsWord(c.dcb), 0x11u);
  EXPECT_EQ(static_cast<DWORD>(c.dcb.fBinary), 1u);
  EXPECT_EQ(static_cast<DWORD>(c.dcb.fDtrControl), static_cast<DWORD>(DTR_CONTROL_ENABLE));
  EXPECT_EQ(static_cast<DWORD>(c.dcb.fRtsControl), static_cast<DWORD>(RTS_CONTROL_DISABLE));
  EXPECT_EQ(static_cast<DWORD>(c.dcb.fOutX), 0u) << "no XON/XOFF flow control";
  EXPECT_EQ(static_cast<DWORD>(c.dcb.fInX), 0u);
  EXPECT_NE(c.dcb.XonChar, c.dcb.XoffChar) << "SetCommState refuses equal characters";

  EXPECT_EQ(c.inQueue, 64u);
  EXPECT_EQ(c.outQueue, 64u);
  // With the interval and the multiplier both MAXDWORD, a read returns at once with the bytes
  // already waiting, or else waits for the first byte for up to the constant's milliseconds.
  EXPECT_EQ(c.timeouts.ReadIntervalTimeout, MAXDWORD);
  EXPECT_EQ(c.timeouts.ReadTotalTimeoutMultiplier, MAXDWORD);
  // The default read time-out of 300 s, in milliseconds.
  EXPECT_EQ(c.timeouts.ReadTotalTimeoutConstant, 300000u);
  EXPECT_EQ(c.timeouts.WriteTotalTimeoutMultiplier, 0u);
  EXPECT_EQ(c.timeouts.WriteTotalTimeoutConstant, 0u);
  EXPECT_EQ(c.mask, static_cast<DWORD>(EV_RXCHAR));
  ASSERT_EQ(c.events.size(), 2u);
  for (const auto& e : c.events) {
    EXPECT_FALSE(e.security);
    // A manual-reset event stays set after a wait has seen it, so it has to be reset before the
    // next read is started.
    EXPECT_TRUE(e.manualReset);
    EXPECT_FALSE(e.initialState);
    EXPECT_FALSE(e.named);
  }
  // The port is still open at this point, so a successful open must not have closed a handle on
  // the way.
  EXPECT_TRUE(c.closed.empty());
}

TEST(PortSeam, SettingsReachTheDcbUnchecked) {
  struct DcbCase {
    const char* text;
    // The setting has 64 bits and the DCB's rate 32, of which only the low ones arrive: 2^32 +
    // 9600 becomes 9600, and -1 becomes 4294967295.
    std::int64_t baudRate;
    std::uint8_t dataBits;
    char parity;
    std::uint8_t stopBits;
    DWORD wantRate;
    // The stop constants are not the counts: ONESTOPBIT is 0 and TWOSTOPBITS is 2. A count of 1
    // copied unchanged would mean one and a half stop bits.
    BYTE wantSize, wantParity, wantStop;
  };
  const DcbCase cases[] = {
      {"9600 8N1", 9600, 8, 'N', 1, 9600, 8, NOPARITY, ONESTOPBIT},
      {"-1: the low 32 bits", -1, 8, 'N', 1, 4294967295u, 8, NOPARITY, ONESTOPBIT},
      {"2^32 + 9600", (1LL << 32) + 9600, 8, 'N', 1, 9600, 8, NOPARITY, ONESTOPBIT},
      {"0 goes to the driver", 0, 8, 'N', 1, 0, 8, NOPARITY, ONESTOPBIT},
      {"7E2", 4800, 7, 'E', 2, 4800, 7, EVENPARITY, TWOSTOPBITS},
      {"5O1", 4800, 5, 'O', 1, 4800, 5, ODDPARITY, ONESTOPBIT},
      {"8M1", 4800, 8, 'M', 1, 4800, 8, MARKPARITY, ONESTOPBIT},
      {"8S1", 4800, 8, 'S', 1, 4800, 8, SPACEPARITY, ONESTOPBIT},
  };
  for (const DcbCase& c : cases) {
    SCOPED_TRACE(c.text);
    navtap::serial::Settings s = settingsFor("COM3", c.baudRate);
    s.dataBits = c.dataBits;
    s.parity = c.parity;
    s.stopBits = c.stopBits;
    record();
    auto port = navtap::serial::Port::open(s);
    ASSERT_TRUE(port.has_value()) << port.error().message;
    const DCB& dcb = fake::calls().dcb;
    EXPECT_EQ(dcb.BaudRate, c.wantRate);
    EXPECT_EQ(dcb.ByteSize, c.wantSize);
    EXPECT_EQ(dcb.Parity, c.wantParity);
    EXPECT_EQ(dcb.StopBits, c.wantStop);
    // The word is the same with and without parity: bit 1, fParity, stays clear, so the driver is
    // not asked to check the parity of what arrives.
    EXPECT_EQ(flagsWord(dcb), 0x11u);
    EXPECT_EQ(dcb.XonChar, 0x11);
    EXPECT_EQ(dcb.XoffChar, 0x13);
  }
}

TEST(PortSeam, ReadTimeoutInMilliseconds) {
  using std::chrono::nanoseconds;
  // The time-out is rounded up to whole milliseconds and held between 1 and MAXDWORD - 1, because
  // the MAXDWORD interval and multiplier need a constant above 0 and below MAXDWORD. So 1'000'001
  // ns becomes 2 ms, while 2^62 ns, about 4.6e12 ms, is cut to the upper end.
  struct TimeoutCase {
    const char* text;
    std::optional<nanoseconds> timeout;
    DWORD wantMs;
  };
  const TimeoutCase cases[] = {
      {"300 s", std::chrono::seconds(300), 300000},
      {"1 ms", std::chrono::milliseconds(1), 1},
      {"rounded up", nanoseconds(1'000'001), 2},
      {"1 ns: at least 1 ms", nanoseconds(1), 1},
      {"zero: at least 1 ms", nanoseconds(0), 1},
      {"below zero: at least 1 ms", nanoseconds(-1), 1},
      {"the shortest duration", nanoseconds::min(), 1},
      {"no limit: the longest the constant holds", navtap::serial::kNoReadLimit, MAXDWORD - 1},
      {"longer than the constant holds", nanoseconds(1LL << 62), MAXDWORD - 1},
      {"the longest duration", nanoseconds::max(), MAXDWORD - 1},
  };
  for (const TimeoutCase& c : cases) {
    SCOPED_TRACE(c.text);
    navtap::serial::Settings s = settingsFor("COM3");
    s.readTimeout = c.timeout;
    record();
    // The port is a temporary and is closed again at the end of this statement; the record of its
    // time-outs stays.
    ASSERT_TRUE(navtap::serial::Port::open(s).has_value());
    EXPECT_EQ(fake::calls().timeouts.ReadTotalTimeoutConstant, c.wantMs);
  }
}

TEST(PortSeam, DevicePath) {
  // The name is UTF-8 and the path UTF-16, so the two bytes c3 a9 become the single character
  // U+00E9. A name that starts with a backslash is passed on as it stands.
  struct PathCase {
    std::string name;
    std::wstring want;
  };
  const PathCase cases[] = {
      {"COM3", L"\\\\.\\COM3"},
      {"COM10", L"\\\\.\\COM10"},  // beyond COM9 only the device namespace reaches it
      {"\\\\.\\COM3", L"\\\\.\\COM3"},
      {"\\COM3", L"\\COM3"},  // one backslash: a path already, no prefix
      {"\\\\?\\COM3", L"\\\\?\\COM3"},
      {"-", L"\\\\.\\-"},
      {"COM\xc3\xa9", L"\\\\.\\COM\u00e9"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    record();
    ASSERT_TRUE(navtap::serial::Port::open(settingsFor(c.name)).has_value());
    EXPECT_EQ(fake::calls().path, c.want);
  }
}

TEST(PortSeam, EachFailingStepClosesWhatWasMade) {
  for (std::size_t step = 0; step < kOpenSteps.size(); ++step) {
    SCOPED_TRACE(step);
    // The step-th call of the open fails with a code whose text the system has.
    record([step, n = std::size_t{0}](const std::string&) mutable -> std::optional<fake::Outcome> {
      // n counts all calls from 0 and passes step only once, so exactly one call fails. The
      // closing and error text calls that come after it get their ordinary outcome.
      if (n++ != step) return std::nullopt;
      return fake::Outcome::failure(ERROR_GEN_FAILURE);
    });
    auto port = navtap::serial::Port::open(settingsFor("COM3"));
    fake::calls().standIn = nullptr;
    ASSERT_FALSE(port.has_value());
    // The expected text comes from the same function, so the test does not depend on its wording.
    // That adds FormatMessageW calls to the record, which are filtered out below.
    EXPECT_EQ(port.error().message, navtap::platform::systemErrorText(ERROR_GEN_FAILURE));

    const fake::Calls& c = fake::calls();
    // A copy, from which the calls that clean up and fetch the error text are removed so that only
    // the steps of the open remain.
    std::vector<std::string> steps = c.made;
    steps.erase(std::remove(steps.begin(), steps.end(), "CloseHandle"), steps.end());
    steps.erase(std::remove(steps.begin(), steps.end(), "FormatMessageW"), steps.end());
    EXPECT_EQ(steps, std::vector<std::string>(kOpenSteps.begin(), kOpenSteps.begin() + step + 1))
        << "nothing after the failing step is made";
    // Everything made before the failure, and nothing else, is closed: the device, and the
    // read event when the write event cannot be made.
    std::vector<HANDLE> made = c.created;
    std::vector<HANDLE> closed = c.closed;
    // Sorted because only the set of handles matters here. A handle closed twice would still show,
    // as the vectors keep duplicates. For step 0 both are empty.
    std::sort(made.begin(), made.end());
    std::sort(closed.begin(), closed.end());
    EXPECT_EQ(closed, made);
    // Only here are two handles open when the step fails, so only here is there an order of
    // closing to check.
    if (step == 6) {
      ASSERT_EQ(c.closed.size(), 2u);
      EXPECT_EQ(c.closed[0], c.created[1]) << "the read event first, then the device";
      EXPECT_EQ(c.closed[1], c.created[0]);
    }
  }
}

TEST(PortSeam, SettingsTheDcbCannotHoldCloseTheDevice) {
  struct RefusedCase {
    const char* text;
    char parity;
    std::uint8_t stopBits;
  };
  // The parity letter is case-sensitive: N is accepted in the other tests, and n is refused.
  const RefusedCase cases[] = {
      {"parity X", 'X', 1}, {"parity n", 'n', 1}, {"0 stop bits", 'N', 0}, {"3 stop bits", 'N', 3}};
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.text);
    navtap::serial::Settings s = settingsFor("COM3");
    s.parity = c.parity;
    s.stopBits = c.stopBits;
    record();
    auto port = navtap::serial::Port::open(s);
    ASSERT_FALSE(port.has_value());
    EXPECT_EQ(port.error().message, navtap::platform::systemErrorText(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(fake::calls().made.front(), "CreateFileW");
    // The close follows directly on the open: these settings are refused while the DCB is being
    // filled, before SetCommState is called.
    EXPECT_EQ(fake::calls().made.at(1), "CloseHandle");
    EXPECT_EQ(fake::calls().closed, fake::calls().created);
  }
}

TEST(PortSeam, ClosingThePortClosesTheDeviceAndBothEvents) {
  record();
  {
    auto port = navtap::serial::Port::open(settingsFor("COM3"));
    ASSERT_TRUE(port.has_value());
    // Both port and moved are destroyed at the end of this block. The moved-from one must no
    // longer own the handles, or each would be closed twice and closed would be longer than made.
    navtap::serial::Port moved = std::move(*port);
    EXPECT_TRUE(fake::calls().closed.empty()) << "a move closes nothing";
  }
  std::vector<HANDLE> made = fake::calls().created;
  std::vector<HANDLE> closed = fake::calls().closed;
  std::sort(made.begin(), made.end());
  std::sort(closed.begin(), closed.end());
  EXPECT_EQ(closed, made);
}

TEST(PortSeam, OverlappedRead) {
  using fake::Outcome;
  struct ReadCase {
    const char* text;
    // The stand-in's outcomes, each taken once, in order, by the first call of its name.
    std::vector<std::pair<std::string, Outcome>> outcomes;
    std::vector<std::string> wantCalls;
    // Count and error are independent: a read can deliver bytes and report a failure together, as
    // with the 3 bytes kept by an aborted read.
    std::size_t wantCount;
    DWORD wantError;  // 0: none
    bool lent;        // the read is still the system's when read() returns
  };
  // For an overlapped read this failure is the normal answer: the read has started and will finish
  // later.
  const Outcome pending = Outcome::failure(ERROR_IO_PENDING);
  // The call orders differ in how the read stops. In waited it ends by itself; in cancelled the
  // event was set but the look at the result found the read still going; in cancelledAfterWait the
  // wait already failed or ran out, so there is no look before the cancel.
  const std::vector<std::string> waited = {"ResetEvent", "ReadFile", "WaitForSingleObject",
                                           "GetOverlappedResult"};
  const std::vector<std::string> cancelled = {"ResetEvent",          "ReadFile",
                                              "WaitForSingleObject", "GetOverlappedResult",
                                              "CancelIoEx",          "GetOverlappedResult"};
  const std::vector<std::string> cancelledAfterWait = {
      "ResetEvent", "ReadFile", "WaitForSingleObject", "CancelIoEx", "GetOverlappedResult"};
  const Outcome waitFails = Outcome::failure(ERROR_INVALID_HANDLE);
  // What a cancelled read reports depends on why it was cancelled. After a failed wait it is the
  // wait's error, however the read then ends. After a wait that ran out, the abort caused by the
  // cancel is no error, and only another failure is passed on. Bytes already placed are delivered
  // in both cases.
  const ReadCase cases[] = {
      {"bytes were waiting: the count still comes from GetOverlappedResult",
       {{"ReadFile", Outcome::success(5)}},
       waited,
       5,
       0,
       false},
      {"pending, then the first bytes",
       {{"ReadFile", pending}, {"WaitForSingleObject", Outcome::signalled(7)}},
       waited,
       7,
       0,
       false},
      {"pending, then the driver's time-out: an empty read",
       {{"ReadFile", pending}},
       waited,
       0,
       0,
       false},
      {"read fails at once: nothing started, nothing to wait for",
       {{"ReadFile", Outcome::failure(ERROR_BROKEN_PIPE, 9)}},
       {"ResetEvent", "ReadFile"},
       0,
       ERROR_BROKEN_PIPE,
       false},
      {"the read ends in a failure that kept bytes: nothing to cancel",
       {{"ReadFile", pending},
        {"GetOverlappedResult", Outcome::failure(ERROR_OPERATION_ABORTED, 3)}},
       waited,
       3,
       ERROR_OPERATION_ABORTED,
       false},
      {"the event is set with the read under way: cancelled, waited for, the error",
       {{"ReadFile", pending},
        {"GetOverlappedResult", Outcome::failureWhileUnderWay(ERROR_IO_INCOMPLETE)}},
       cancelled,
       0,
       ERROR_IO_INCOMPLETE,
       false},
      {"the wait fails with the read under way: cancelled, waited for, the first error",
       {{"ReadFile", pending}, {"WaitForSingleObject", waitFails}},
       cancelledAfterWait,
       0,
       ERROR_INVALID_HANDLE,
       false},
      {"the cancelled read had placed bytes: they are kept",
       {{"ReadFile", pending},
        {"WaitForSingleObject", waitFails},
        {"GetOverlappedResult", Outcome::failure(ERROR_OPERATION_ABORTED, 4)}},
       cancelledAfterWait,
       4,
       ERROR_INVALID_HANDLE,
       false},
      {"the read ends before the cancel reaches it",
       {{"ReadFile", pending},
        {"WaitForSingleObject", waitFails},
        {"CancelIoEx", Outcome::failure(ERROR_NOT_FOUND)},
        {"GetOverlappedResult", Outcome::success(6)}},
       cancelledAfterWait,
       6,
       ERROR_INVALID_HANDLE,
       false},
      {"the driver never ends the read: past the limit it is cancelled, an empty read",
       {{"ReadFile", pending}, {"WaitForSingleObject", Outcome::timedOut()}},
       cancelledAfterWait,
       0,
       0,
       false},
      {"the read completes with bytes as the limit passes: they are delivered",
       {{"ReadFile", pending},
        {"WaitForSingleObject", Outcome::timedOut()},
        {"CancelIoEx", Outcome::failure(ERROR_NOT_FOUND)},
        {"GetOverlappedResult", Outcome::success(5)}},
       cancelledAfterWait,
       5,
       0,
       false},
      {"the read cancelled past the limit had placed bytes: they are delivered",
       {{"ReadFile", pending},
        {"WaitForSingleObject", Outcome::timedOut()},
        {"GetOverlappedResult", Outcome::failure(ERROR_OPERATION_ABORTED, 2)}},
       cancelledAfterWait,
       2,
       0,
       false},
      {"past the limit the read ends in a failure of its own",
       {{"ReadFile", pending},
        {"WaitForSingleObject", Outcome::timedOut()},
        {"GetOverlappedResult", Outcome::failure(ERROR_GEN_FAILURE)}},
       cancelledAfterWait,
       0,
       ERROR_GEN_FAILURE,
       false},
      {"the wait fails twice: the first error, the read left to the port's own state",
       {{"ReadFile", pending},
        {"WaitForSingleObject", waitFails},
        {"GetOverlappedResult", Outcome::failureWhileUnderWay(ERROR_GEN_FAILURE)}},
       cancelledAfterWait,
       0,
       ERROR_INVALID_HANDLE,
       true},
      {"past the limit the wait for the cancelled read fails",
       {{"ReadFile", pending},
        {"WaitForSingleObject", Outcome::timedOut()},
        {"GetOverlappedResult", Outcome::failureWhileUnderWay(ERROR_GEN_FAILURE)}},
       cancelledAfterWait,
       0,
       ERROR_GEN_FAILURE,
       true},
      {"the event cannot be reset",
       {{"ResetEvent", Outcome::failure(ERROR_INVALID_HANDLE)}},
       {"ResetEvent"},
       0,
       ERROR_INVALID_HANDLE,
       false},
  };
  // Leaves out FormatMessageW, which is called only to word an error and is no part of the read.
  // It looks at the current record each time, so it also serves after the second record() below.
  auto madeCalls = [] {
    std::vector<std::string> made = fake::calls().made;
    made.erase(std::remove(made.begin(), made.end(), "FormatMessageW"), made.end());
    return made;
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    record();
    auto port = navtap::serial::Port::open(settingsFor("COM3"));
    ASSERT_TRUE(port.has_value());
    // The open makes the device first, then the read event. Both handles are noted now because the
    // record() that follows starts a fresh record.
    const HANDLE device = fake::calls().created.at(0);
    const HANDLE readEvent = fake::calls().created.at(1);
    // The outcomes are copied into the lambda because each is erased once used. A name with none
    // left gets the ordinary outcome: in the case with the event set early, the first
    // GetOverlappedResult takes the scripted failure and the second succeeds in the usual way.
    record([outcomes = c.outcomes](const std::string& name) mutable -> std::optional<Outcome> {
      for (auto it = outcomes.begin(); it != outcomes.end(); ++it) {
        if (it->first != name) continue;
        // Copied out first, since the erase ends the life of the element that it points to.
        Outcome o = it->second;
        outcomes.erase(it);
        return o;
      }
      return std::nullopt;
    });
    char buffer[300] = {};
    navtap::serial::ReadResult r = port->read(buffer);
    fake::calls().standIn = nullptr;
    const fake::Calls& calls = fake::calls();
    EXPECT_EQ(madeCalls(), c.wantCalls);
    EXPECT_EQ(r.count, c.wantCount);
    // Byte i of a read is expected to hold the value i, so bytes that are shifted, lost or never
    // copied to the caller show up.
    for (std::size_t i = 0; i < r.count; ++i) {
      ASSERT_EQ(static_cast<unsigned char>(buffer[i]), i) << "the read's bytes, at " << i;
    }
    EXPECT_EQ(r.error ? r.error->message : "",
              c.wantError ? navtap::platform::systemErrorText(c.wantError) : "");
    EXPECT_EQ(calls.underWay, c.lent);
    // One reset and only of the read event, also in the case where that reset fails.
    EXPECT_EQ(calls.reset, std::vector<HANDLE>{readEvent});
    // Only the case whose ResetEvent fails has fewer calls; it never reaches ReadFile, so there is
    // nothing of a read to look at.
    if (c.wantCalls.size() >= 2) {
      EXPECT_EQ(calls.readHandle, device);
      EXPECT_EQ(calls.readEvent, readEvent) << "the read's own event, reset first";
      EXPECT_EQ(calls.readSize, sizeof buffer);
      EXPECT_FALSE(calls.readCount) << "no byte count with an OVERLAPPED";
      const auto* lent = static_cast<const char*>(calls.readBuffer);
      // The lent range has to end before the caller's buffer or begin after it. A read left under
      // way can still write when read() has returned, at a time when the caller's buffer may be
      // gone.
      EXPECT_TRUE(lent + calls.readSize <= buffer || lent >= buffer + sizeof buffer)
          << "the system is never lent the caller's buffer";
    }
    for (const fake::Calls::EventWait& w : calls.eventWaits) {
      EXPECT_EQ(w.handle, readEvent);
      // 300000 ms of the default time-out plus 10000 ms, so the driver's own time-out normally
      // ends the read first.
      EXPECT_EQ(w.ms, 310000u) << "the read time-out and 10 s";
    }
    // GetOverlappedResult looks once the event is set, and waits only for a cancelled read.
    std::size_t wait = 0;
    // Stays true once the cancel has gone by, while wait walks through the recorded waits in step
    // with the GetOverlappedResult calls.
    bool afterCancel = false;
    for (const std::string& name : madeCalls()) {
      afterCancel |= name == "CancelIoEx";
      if (name != "GetOverlappedResult") continue;
      ASSERT_LT(wait, calls.waits.size());
      EXPECT_EQ(calls.waits[wait].handle, device);
      EXPECT_EQ(calls.waits[wait].overlapped, calls.readOverlapped) << "the read's own OVERLAPPED";
      // CancelIoEx only asks for the end. The buffer and the OVERLAPPED stay the system's until
      // the read is over, so the call after it has to wait. In the cancelled order this gives
      // FALSE, then TRUE.
      EXPECT_EQ(calls.waits[wait].wait, afterCancel ? TRUE : FALSE);
      ++wait;
    }
    for (const fake::Calls::Cancel& k : calls.cancels) {
      EXPECT_EQ(k.handle, device);
      // With a null OVERLAPPED CancelIoEx would cancel all of the process's requests on the
      // device, not just this one.
      EXPECT_EQ(k.overlapped, calls.readOverlapped) << "only this read is cancelled";
    }
    if (c.lent) {
      // What the system still holds is not reused: the next read fails without starting one.
      record();
      r = port->read(buffer);
      // Not even ResetEvent is called, because the read still under way uses that event.
      EXPECT_EQ(madeCalls(), std::vector<std::string>{});
      EXPECT_EQ(r.count, 0u);
      EXPECT_EQ(r.error ? r.error->message : "",
                navtap::platform::systemErrorText(ERROR_IO_PENDING));
    }
  }
}

// Reads from two depths of the stack: a read's OVERLAPPED and buffer are the port's, the same
// for both, not on the stack of read() or in the caller's buffer.
[[gnu::noinline]] navtap::serial::ReadResult readDeeper(navtap::serial::Port& port, int depth) {
  // Each call brings a pad of its own. A depth of 8 makes nine calls, so nine pads of 512 bytes,
  // 4608 in all, lie between the caller and the buffer of the last.
  char pad[512];
  std::memset(pad, depth, sizeof pad);
  if (depth > 0) return readDeeper(port, depth - 1);
  // 100 bytes, like the buffer of the test below, so the two reads differ in place but not in
  // size.
  return port.read(std::span<char>(pad, 100));
}

TEST(PortSeam, WhatAReadLendsTheSystemIsThePorts) {
  record();
  auto port = navtap::serial::Port::open(settingsFor("COM3"));
  ASSERT_TRUE(port.has_value());
  char buffer[100];
  (void)port->read(buffer);
  // The second read overwrites the record, so the first one's addresses are kept here. They are
  // only compared.
  const OVERLAPPED* overlapped = fake::calls().readOverlapped;
  const void* bytes = fake::calls().readBuffer;
  (void)readDeeper(*port, 8);
  EXPECT_EQ(fake::calls().readOverlapped, overlapped);
  EXPECT_EQ(fake::calls().readBuffer, bytes);
}

TEST(PortSeam, ReadLimit) {
  struct Case {
    std::optional<std::chrono::nanoseconds> timeout;
    DWORD wantMs;
  };
  // The limit is the time-out in whole milliseconds plus 10000: 5000 gives 15000, and 1 ns,
  // rounded up to 1 ms, gives 10001. No limit has to become INFINITE, since MAXDWORD - 1 plus
  // 10000 would wrap in 32 bits to 9998.
  const Case cases[] = {
      {std::chrono::seconds(5), 15000},
      {std::chrono::nanoseconds(1), 10001},
      {navtap::serial::kNoReadLimit, INFINITE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wantMs);
    record();
    navtap::serial::Settings s = settingsFor("COM3");
    s.readTimeout = c.timeout;
    auto port = navtap::serial::Port::open(s);
    ASSERT_TRUE(port.has_value());
    char buffer[10];
    (void)port->read(buffer);
    // An ASSERT, as the next line reads the first element.
    ASSERT_EQ(fake::calls().eventWaits.size(), 1u);
    EXPECT_EQ(fake::calls().eventWaits[0].ms, c.wantMs);
  }
}

TEST(PortSeam, SystemErrorText) {
  struct TextCase {
    const char* text;
    std::optional<std::wstring> english;   // nothing: no US English text
    std::optional<std::wstring> fallback;  // the default language's
    std::string want;
    // The languages in the order asked. The default language, 0, is tried only when US English has
    // no text.
    std::vector<DWORD> wantLanguages;
  };
  // The UTF-8 literal is split after \xbc because the b and e that follow would be read as more
  // hex digits. The character beyond the BMP is a surrogate pair in UTF-16 and has to come out as
  // one sequence of four bytes.
  const TextCase cases[] = {
      {"US English, CR LF trimmed",
       L"Access is denied.\r\n",
       std::nullopt,
       "Access is denied.",
       {0x0409}},
      {"every trailing CR and LF", L"Gone.\r\n\r\n\n\r", std::nullopt, "Gone.", {0x0409}},
      {"line breaks inside stay", L"One.\r\nTwo.\r\n", std::nullopt, "One.\r\nTwo.", {0x0409}},
      {"default language, as UTF-8",
       std::nullopt,
       L"Zugriff verweigert, \u00fcberall \u20ac\r\n",
       "Zugriff verweigert, \xc3\xbc"
       "berall \xe2\x82\xac",
       {0x0409, 0}},
      {"a character beyond the BMP", L"\U0001F6F0\r\n", std::nullopt, "\xf0\x9f\x9b\xb0", {0x0409}},
      {"no text at all", std::nullopt, std::nullopt, "winapi error #57005", {0x0409, 0}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    int asked = 0;
    record([&c, &asked](const std::string& name) -> std::optional<fake::Outcome> {
      if (name != "FormatMessageW") return std::nullopt;
      // The first request is the one for US English and a later one for the default language, so a
      // count is enough to tell them apart.
      const std::optional<std::wstring>& text = asked++ == 0 ? c.english : c.fallback;
      if (!text) return fake::Outcome::failure(ERROR_RESOURCE_LANG_NOT_FOUND);
      return fake::Outcome::message(*text);
    });
    EXPECT_EQ(navtap::platform::systemErrorText(57005), c.want);
    fake::calls().standIn = nullptr;
    EXPECT_EQ(fake::calls().languages, c.wantLanguages);
    // System texts can contain inserts such as %1, and there are no arguments to fill them, so
    // they have to be left as they are.
    EXPECT_EQ(fake::calls().formatFlags,
              static_cast<DWORD>(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY |
                                 FORMAT_MESSAGE_IGNORE_INSERTS));
  }
}

TEST(PortSeam, CodeWithoutTextIsShownUnsigned) {
  record(failing("FormatMessageW", ERROR_MR_MID_NOT_FOUND));
  // In the 32-bit long of Windows this code is negative, -2147024891. The text has to show the
  // same bits as unsigned, 2147942405.
  EXPECT_EQ(navtap::platform::systemErrorText(static_cast<long>(0x80070005u)),
            "winapi error #2147942405");
  fake::calls().standIn = nullptr;
}

}  // namespace
