// What the assembler reads from one VDM or VDO sentence: the message it belongs to, its place in
// that message, and its payload.
#pragma once

#include <cstdint>
#include <string_view>

#include "navtap/ais/assembler.h"

namespace navtap::ais {

struct Assembler::Fragment {
  Key key;
  std::string_view source;  // grouped: the tag-block source, part of the key
  std::uint8_t pool = 0;
  std::int64_t number = 0, total = 0;
  bool malformed = false;
  bool keyed = false;  // the key was read, even if the numbering was not
  int fillBits = 0;
  std::string_view payload;
  const navtap::nmea::TagBlock* tagBlock = nullptr;
};

namespace detail {

// A tag-block group, g:1-2-1234: the sentence number, the total and the group id.
struct Group {
  std::int64_t number = 0, total = 0, id = 0;
};
// False when the text is not three decimal numbers joined by '-'.
bool readGroup(std::string_view text, Group& out);

}  // namespace detail
}  // namespace navtap::ais
