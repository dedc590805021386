// UTF-8 to UTF-16, for text that goes to a Windows console: what WriteConsoleW shows.
#pragma once

#include <string>
#include <string_view>

namespace navtap::app {

// Appends text, read as UTF-8, to out as UTF-16. Each byte that is not part of a valid sequence
// (a stray continuation byte, an overlong form, a surrogate, a value beyond U+10FFFF, a sequence
// cut short) becomes one U+FFFD, so every byte of the input is accounted for.
void appendUtf16(std::string_view text, std::u16string& out);

}  // namespace navtap::app
