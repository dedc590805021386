#include <string>

#include "platform/system_error.h"
#include "platform/win32/utf16.h"
#include "platform/win32/windows_api.h"
#include "tools/check/input.h"
#include "tools/check/names.h"

namespace navtap::check {
namespace {

navtap::Error lastError() {
  return navtap::Error{navtap::platform::systemErrorText(static_cast<long>(::GetLastError()))};
}

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

navtap::Result<Input> Input::open(const std::string& name) {
  if (name == "-") {
    // ReadFile on the handle itself: no C runtime in between, so no text mode either.
    return Input(reinterpret_cast<std::intptr_t>(::GetStdHandle(STD_INPUT_HANDLE)), false);
  }
  std::wstring wide;
  navtap::platform::appendUtf16(name, wide);
  const std::wstring path = extendedPath(wide);  // any length
  HANDLE h = ::CreateFileW(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // A folder cannot be opened as a file ("Access is denied."): say what it is, in the words
    // navtap-check uses on Linux, where the system says so itself.
    const DWORD code = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return navtap::Error{"Is a directory"};
    }
    return navtap::Error{navtap::platform::systemErrorText(static_cast<long>(code))};
  }
  return Input(reinterpret_cast<std::intptr_t>(h), true);
}

Input::Input(Input&& other) noexcept : handle_(other.handle_), owned_(other.owned_) {
  other.owned_ = false;
}

Input::~Input() {
  if (owned_) ::CloseHandle(handleOf(handle_));
}

navtap::Result<std::size_t> Input::read(std::span<char> buffer) {
  DWORD n = 0;
  DWORD room = buffer.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(buffer.size());
  if (::ReadFile(handleOf(handle_), buffer.data(), room, &n, nullptr)) return std::size_t{n};
  // A pipe whose writer has closed it ends this way: that is its end, not a failure.
  if (::GetLastError() == ERROR_BROKEN_PIPE) return std::size_t{0};
  return lastError();
}

}  // namespace navtap::check
