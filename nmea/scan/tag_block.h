// IEC 61162-450 tag blocks: "\c:1700000000,s:AIS01*5B\" in front of a sentence.
#pragma once

#include <string_view>

#include "navtap/nmea/sentence.h"
#include "navtap/result.h"

namespace navtap::nmea {

// Reads the text between the backslashes (without them) into tagBlock. The error is the whole
// parser message.
navtap::Result<void> parseTagBlock(std::string_view text, TagBlock& tagBlock);

}  // namespace navtap::nmea
