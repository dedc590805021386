// navtap's two output streams. Each call is one unbuffered write of the whole text; its result
// is never examined, so a closed pipe or a full disk changes nothing in the program's flow.
#pragma once

#include <string_view>

namespace navtap::platform {

void writeOut(std::string_view text);
void writeErr(std::string_view text);

}  // namespace navtap::platform
