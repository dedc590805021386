// UTF-16, the text of the Windows API, to and from navtap's UTF-8: the one conversion of the
// Windows side. The serial backend names devices through it, the system's error texts, the
// console writers and the command line use it too.
//
// Windows only: the platform library of the Windows build alone carries it, and nothing that is
// installed does.
#pragma once

#include <string>
#include <string_view>

namespace navtap::platform {

static_assert(sizeof(wchar_t) == 2, "the Windows API's wide characters are UTF-16 code units");

// Appends text, read as UTF-8, to out as UTF-16. Each byte that is not part of a valid sequence
// (a stray continuation byte, an overlong form, a surrogate, a value beyond U+10FFFF, a sequence
// cut short) becomes one U+FFFD, so every byte of the input is accounted for.
void appendUtf16(std::string_view text, std::wstring& out);

// text, read as UTF-16, as UTF-8. Each code unit of a surrogate that is not part of a pair
// becomes one U+FFFD.
std::string utf8(std::wstring_view text);

}  // namespace navtap::platform
