// The names navtap-check is given, as the files it reads. The backend is names_posix.cpp or
// names_win32.cpp, chosen by the build.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace navtap::check {

// The files that the names stand for, in order. A POSIX shell has expanded wildcards already, so
// there the names are the files. On Windows the program must: a name whose last component holds
// * or ? becomes the files (not folders) that match it, sorted by name regardless of case, each
// written with the name's own folder part; a name that matches nothing stays as it is, to be
// reported as unreadable. "-" and names that begin with \\?\ or \\.\ are never expanded.
std::vector<std::string> expandWildcards(const std::vector<std::string>& names);

#ifdef _WIN32
// Whether name matches pattern, where * stands for any run of characters and ? for one, letters
// compared regardless of case, as Windows compares file names. Used on the matches the system
// finds, which also match by their short 8.3 names (*.nme finds track.nmea).
bool wildcardMatch(std::wstring_view pattern, std::wstring_view name);

// The path to open for a name of any length: made absolute (GetFullPathNameW, which also turns /
// into \ and resolves . and ..), then given the \\?\ prefix (\\?\UNC\ for \\server\share), which
// lifts the 260-character limit and turns normalisation off, so the order matters. A name that
// begins with \\?\ or \\.\, and a device that the full path names as \\.\NUL, stay as they are.
std::wstring extendedPath(std::wstring_view name);
#endif

}  // namespace navtap::check
