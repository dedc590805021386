// Which characters a quoted literal shows as they are.
#pragma once

namespace navtap::base {

// True for a letter, mark, number, punctuation or symbol (Unicode general categories L, M, N, P
// and S) and for the ASCII space; false for every other space, control, format, private-use,
// surrogate or unassigned code point, and for anything above U+10FFFF.
bool isPrintable(char32_t c);

}  // namespace navtap::base
