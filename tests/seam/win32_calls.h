// Stand-ins for the system calls of the Windows serial backend. A test includes this header, then
// serial/port_win32.cpp itself: every NAVTAP_SYSTEM(call) there becomes fake::call here. The
// communications calls are pure fakes that succeed with made-up handles and keep what they were
// given; FormatMessageW is the system's own. A test's stand-in can make any call fail, or give
// its own result, in their place. An overlapped read's state is kept where the system keeps it,
// in the OVERLAPPED, which is what the backend's HasOverlappedIoCompleted (a macro, not a call)
// reads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/windows_api.h"

namespace fake {

// What a call gives instead of its default.
struct Outcome {
  bool ok = false;               // the call's success
  DWORD error = 0;               // the last error when it fails
  DWORD count = 0;               // ReadFile, GetOverlappedResult: the bytes read
  bool underWay = false;         // GetOverlappedResult: it fails while the read goes on
  DWORD waited = WAIT_OBJECT_0;  // WaitForSingleObject's result, when ok
  std::wstring text;             // FormatMessageW: the message, when ok

  static Outcome success(DWORD count = 0) {
    Outcome o;
    o.ok = true;
    o.count = count;
    return o;
  }
  static Outcome failure(DWORD error, DWORD count = 0) {
    Outcome o;
    o.error = error;
    o.count = count;
    return o;
  }
  // GetOverlappedResult failing without the read having ended, as when the wait itself fails.
  static Outcome failureWhileUnderWay(DWORD error) {
    Outcome o = failure(error);
    o.underWay = true;
    return o;
  }
  // WaitForSingleObject: the read's event is signalled, the read having ended with count bytes.
  static Outcome signalled(DWORD count) { return success(count); }
  // WaitForSingleObject: the limit passes with the read still under way.
  static Outcome timedOut() {
    Outcome o = success();
    o.waited = WAIT_TIMEOUT;
    return o;
  }
  static Outcome message(std::wstring text) {
    Outcome o = success();
    o.text = std::move(text);
    return o;
  }
};

// Given the name of a call about to be made ("CreateFileW", "SetCommState", ...): its outcome,
// or nothing for the default.
using StandIn = std::function<std::optional<Outcome>(const std::string& name)>;

// Everything the fakes were given, for the test to check.
struct Calls {
  std::vector<std::string> made;  // names, in order
  StandIn standIn;

  std::wstring path;
  DWORD access = 0, share = 0xFFFFFFFF, disposition = 0, attributes = 0;
  bool security = false, templateFile = false;
  std::vector<HANDLE> created;  // every handle a fake gave out: the device, then the events
  DCB dcb{};
  DWORD inQueue = 0, outQueue = 0;
  COMMTIMEOUTS timeouts{};
  DWORD mask = 0;
  struct Event {
    bool security;
    BOOL manualReset, initialState;
    bool named;
  };
  std::vector<Event> events;
  std::vector<HANDLE> closed;
  std::vector<HANDLE> reset;
  HANDLE readHandle = nullptr, readEvent = nullptr;
  void* readBuffer = nullptr;
  DWORD readSize = 0;
  bool readCount = false;  // ReadFile was given a byte-count pointer
  OVERLAPPED* readOverlapped = nullptr;
  struct EventWait {
    HANDLE handle;
    DWORD ms;
  };
  std::vector<EventWait> eventWaits;  // WaitForSingleObject's, in order
  struct Wait {
    HANDLE handle;
    const OVERLAPPED* overlapped;
    BOOL wait;
  };
  std::vector<Wait> waits;  // GetOverlappedResult's, in order
  struct Cancel {
    HANDLE handle;
    const OVERLAPPED* overlapped;
  };
  std::vector<Cancel> cancels;
  bool underWay = false;  // the last read is still the system's: its OVERLAPPED and buffer too
  DWORD formatFlags = 0;
  std::vector<DWORD> languages;  // FormatMessageW's, in the order asked
};

inline Calls& calls() {
  static Calls c;
  return c;
}

inline void clear() {
  StandIn keep = std::move(calls().standIn);
  calls() = Calls{};
  calls().standIn = std::move(keep);
}

// The stand-in's outcome for the call, if it gives one, after recording the call.
inline std::optional<Outcome> outcomeOf(const std::string& name) {
  Calls& c = calls();
  c.made.push_back(name);
  std::optional<Outcome> o = c.standIn ? c.standIn(name) : std::nullopt;
  if (o && !o->ok) ::SetLastError(o->error);
  return o;
}

// A BOOL call that succeeds unless the stand-in says otherwise.
inline BOOL succeeds(const std::string& name) {
  std::optional<Outcome> o = outcomeOf(name);
  return !o || o->ok ? TRUE : FALSE;
}

inline HANDLE newHandle() {
  // Distinct, never a real handle, never INVALID_HANDLE_VALUE or NULL.
  auto h =
      reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x1000 + 4 * calls().created.size()));
  calls().created.push_back(h);
  return h;
}

inline HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                          DWORD disposition, DWORD attributes, HANDLE templateFile) {
  Calls& c = calls();
  c.path = path;
  c.access = access;
  c.share = share;
  c.security = security != nullptr;
  c.disposition = disposition;
  c.attributes = attributes;
  c.templateFile = templateFile != nullptr;
  std::optional<Outcome> o = outcomeOf("CreateFileW");
  return o && !o->ok ? INVALID_HANDLE_VALUE : newHandle();
}

inline BOOL SetCommState(HANDLE, LPDCB dcb) {
  calls().dcb = *dcb;
  return succeeds("SetCommState");
}

inline BOOL SetupComm(HANDLE, DWORD inQueue, DWORD outQueue) {
  calls().inQueue = inQueue;
  calls().outQueue = outQueue;
  return succeeds("SetupComm");
}

inline BOOL SetCommTimeouts(HANDLE, LPCOMMTIMEOUTS timeouts) {
  calls().timeouts = *timeouts;
  return succeeds("SetCommTimeouts");
}

inline BOOL SetCommMask(HANDLE, DWORD mask) {
  calls().mask = mask;
  return succeeds("SetCommMask");
}

inline HANDLE CreateEventW(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState,
                           LPCWSTR name) {
  calls().events.push_back({security != nullptr, manualReset, initialState, name != nullptr});
  std::optional<Outcome> o = outcomeOf("CreateEventW");
  return o && !o->ok ? nullptr : newHandle();
}

inline BOOL CloseHandle(HANDLE h) {
  calls().closed.push_back(h);
  return succeeds("CloseHandle");
}

inline BOOL ResetEvent(HANDLE h) {
  calls().reset.push_back(h);
  return succeeds("ResetEvent");
}

// A read's state is where the system keeps it, in the OVERLAPPED: Internal is STATUS_PENDING while
// the read is under way (what HasOverlappedIoCompleted looks at), else its final status, and
// InternalHigh is the count of bytes it placed.
constexpr ULONG_PTR kStatusUnsuccessful = 0xC0000001;
constexpr ULONG_PTR kStatusCancelled = 0xC0000120;

// The bytes a read places: byte i of the buffer is i & 0xFF, so that a test sees what reached it.
inline void settle(LPOVERLAPPED overlapped, ULONG_PTR status, DWORD count) {
  overlapped->Internal = status;
  overlapped->InternalHigh = count;
  calls().underWay = status == STATUS_PENDING;
  auto* bytes = static_cast<unsigned char*>(calls().readBuffer);
  for (DWORD i = 0; bytes != nullptr && i < count && i < calls().readSize; ++i) {
    bytes[i] = static_cast<unsigned char>(i);
  }
}

// By default a read is pending and then completes with nothing: the time-out. A read that
// succeeds at once is complete with its count, to be taken from GetOverlappedResult.
inline BOOL ReadFile(HANDLE h, LPVOID buffer, DWORD size, LPDWORD count, LPOVERLAPPED overlapped) {
  Calls& c = calls();
  c.readHandle = h;
  c.readBuffer = buffer;
  c.readSize = size;
  c.readCount = count != nullptr;
  c.readOverlapped = overlapped;
  c.readEvent = overlapped != nullptr ? overlapped->hEvent : nullptr;
  std::optional<Outcome> o = outcomeOf("ReadFile");
  if (!o) o = Outcome::failure(ERROR_IO_PENDING);
  if (count != nullptr) *count = o->count;
  if (o->ok) {
    settle(overlapped, 0, o->count);
  } else if (o->error == ERROR_IO_PENDING) {
    settle(overlapped, STATUS_PENDING, 0);
  }
  if (!o->ok) ::SetLastError(o->error);
  return o->ok ? TRUE : FALSE;
}

// By default the read's event is signalled: a read under way completes with nothing (the driver's
// time-out). A stand-in's signalled(count) ends it with count bytes, timedOut() leaves it under
// way, and a failure is WAIT_FAILED with the read under way.
inline DWORD WaitForSingleObject(HANDLE h, DWORD ms) {
  Calls& c = calls();
  c.eventWaits.push_back({h, ms});
  std::optional<Outcome> o = outcomeOf("WaitForSingleObject");
  if (o && !o->ok) return WAIT_FAILED;
  if (o && o->waited != WAIT_OBJECT_0) return o->waited;
  if (c.readOverlapped != nullptr && c.readOverlapped->Internal == STATUS_PENDING) {
    settle(c.readOverlapped, 0, o ? o->count : 0);
  }
  return WAIT_OBJECT_0;
}

// By default what the read's state says: a read under way completes with nothing (the time-out),
// a cancelled one fails with ERROR_OPERATION_ABORTED, a completed one gives its count.
inline BOOL GetOverlappedResult(HANDLE h, LPOVERLAPPED overlapped, LPDWORD count, BOOL wait) {
  Calls& c = calls();
  c.waits.push_back({h, overlapped, wait});
  std::optional<Outcome> o = outcomeOf("GetOverlappedResult");
  if (!o) {
    if (overlapped->Internal == STATUS_PENDING) {
      o = Outcome::success(0);
    } else if (overlapped->Internal == kStatusCancelled) {
      o = Outcome::failure(ERROR_OPERATION_ABORTED, static_cast<DWORD>(overlapped->InternalHigh));
      ::SetLastError(o->error);
    } else {
      o = Outcome::success(static_cast<DWORD>(overlapped->InternalHigh));
    }
  }
  if (o->ok) {
    settle(overlapped, 0, o->count);
  } else if (o->underWay) {
    settle(overlapped, STATUS_PENDING, o->count);
  } else {
    settle(overlapped, kStatusUnsuccessful, o->count);
  }
  *count = o->count;
  return o->ok ? TRUE : FALSE;
}

// By default a read under way is cancelled (it ends as aborted, with what it had placed); one that
// has ended is not found.
inline BOOL CancelIoEx(HANDLE h, LPOVERLAPPED overlapped) {
  calls().cancels.push_back({h, overlapped});
  std::optional<Outcome> o = outcomeOf("CancelIoEx");
  if (o) return o->ok ? TRUE : FALSE;
  if (overlapped->Internal != STATUS_PENDING) {
    ::SetLastError(ERROR_NOT_FOUND);
    return FALSE;
  }
  settle(overlapped, kStatusCancelled, static_cast<DWORD>(overlapped->InternalHigh));
  return TRUE;
}

// The system's own, unless the stand-in gives a text or a failure.
inline DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD code, DWORD language, LPWSTR buffer,
                            DWORD size, va_list* arguments) {
  calls().formatFlags = flags;
  calls().languages.push_back(language);
  std::optional<Outcome> o = outcomeOf("FormatMessageW");
  if (!o) return ::FormatMessageW(flags, source, code, language, buffer, size, arguments);
  if (!o->ok || o->text.size() >= size) return 0;
  o->text.copy(buffer, o->text.size());
  buffer[o->text.size()] = L'\0';
  return static_cast<DWORD>(o->text.size());
}

}  // namespace fake

#define NAVTAP_SYSTEM(call) fake::call
