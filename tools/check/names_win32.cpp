#include <algorithm>

#include "platform/win32/utf16.h"
#include "platform/win32/windows_api.h"
#include "tools/check/names.h"

namespace navtap::check {
namespace {

bool hasPrefix(std::wstring_view text, std::wstring_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool verbatim(std::wstring_view name) {
  return hasPrefix(name, L"\\\\?\\") || hasPrefix(name, L"\\\\.\\");
}

bool sameLetter(wchar_t a, wchar_t b) {
  return a == b || ::CompareStringOrdinal(&a, 1, &b, 1, TRUE) == CSTR_EQUAL;
}

// Where the last component of a name begins: after its last \ or /, or after a drive's colon.
std::size_t lastComponent(std::wstring_view name) {
  std::size_t at = name.find_last_of(L"\\/");
  if (at != std::wstring_view::npos) return at + 1;
  return name.size() >= 2 && name[1] == L':' ? 2 : 0;
}

// The files matching a name with a wildcard, sorted; none when it has no wildcard or none match.
std::vector<std::wstring> matches(std::wstring_view name) {
  if (name == L"-" || verbatim(name)) return {};
  const std::size_t base = lastComponent(name);
  const std::wstring_view pattern = name.substr(base);
  if (pattern.find_first_of(L"*?") == std::wstring_view::npos) return {};
  const std::wstring query = extendedPath(name);
  WIN32_FIND_DATAW found;
  HANDLE search =
      ::FindFirstFileExW(query.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return {};
  std::vector<std::wstring> names;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (!wildcardMatch(pattern, found.cFileName)) continue;
    names.push_back(std::wstring(name.substr(0, base)) + found.cFileName);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    const int order = ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                             static_cast<int>(b.size()), TRUE);
    return order == CSTR_EQUAL ? a < b : order == CSTR_LESS_THAN;
  });
  return names;
}

}  // namespace

bool wildcardMatch(std::wstring_view pattern, std::wstring_view name) {
  // The usual backtracking match: a * takes as few characters as it can, and more only when the
  // rest fails.
  std::size_t p = 0, n = 0, star = std::wstring_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == L'?' || (pattern[p] != L'*' && sameLetter(pattern[p], name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      resume = n;
    } else if (star != std::wstring_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

std::wstring extendedPath(std::wstring_view name) {
  if (verbatim(name)) return std::wstring(name);
  const std::wstring given(name);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n =
        ::GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (n == 0) return given;  // the open will say what is wrong with it
    if (n < full.size()) {
      full.resize(n);
      break;
    }
    full.resize(n);  // the size it needs, with its terminating NUL
  }
  if (verbatim(full)) return full;  // a device: \\.\NUL, \\.\COM3
  if (hasPrefix(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::vector<std::string> expandWildcards(const std::vector<std::string>& names) {
  std::vector<std::string> files;
  for (const std::string& name : names) {
    std::wstring wide;
    navtap::platform::appendUtf16(name, wide);
    std::vector<std::wstring> found = matches(wide);
    if (found.empty()) {
      files.push_back(name);
      continue;
    }
    for (const std::wstring& file : found) files.push_back(navtap::platform::utf8(file));
  }
  return files;
}

}  // namespace navtap::check
