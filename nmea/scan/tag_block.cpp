/*
 * Checks a tag block's checksum, then cuts what stands before the star into comma-separated items
 * and stores the values of the known one-letter codes. As the checksum comes first, a mismatch
 * leaves tagBlock untouched, but a bad item further on leaves the values of the items before it in
 * place. Text values are stored as views into text, so its bytes must outlive their use in
 * tagBlock.
 */
#include "nmea/scan/tag_block.h"

#include <string>

#include "nmea/fields/integer.h"
#include "nmea/scan/checksum.h"
#include "nmea/scan/refusal.h"

namespace navtap::nmea {

navtap::Result<void> parseTagBlock(std::string_view text, TagBlock& tagBlock) {
  auto star = text.find('*');
  if (star == std::string_view::npos) {
    return refusal(ErrorKind::kTagBlockNoChecksumSeparator,
                   "nmea: tagblock does not contain checksum separator");
  }
  std::string_view content = text.substr(0, star);
  std::string_view checksum = text.substr(star + 1);
  std::uint8_t sum = xorChecksum(content);
  if (!checksumMatches(checksum, sum)) {
    return checksumMismatch(ErrorKind::kTagBlockChecksumMismatch, sum, checksum);
  }

  // Items in order; an empty content is one empty item, which has no colon.
  std::size_t begin = 0;
  while (true) {
    // In "c:17,s:AIS" the first comma is at 4, so the item is "c:17" and begin becomes 5; the next
    // search finds none and "s:AIS" is the last item. A trailing comma leaves one more, empty
    // item, which is refused.
    std::size_t comma = content.find(',', begin);
    std::string_view item =
        content.substr(begin, comma == std::string_view::npos ? comma : comma - begin);
    // Only the first colon divides, so a value may hold more of them: "s:a:b" has the value "a:b".
    auto colon = item.find(':');
    if (colon == std::string_view::npos) {
      return tagBlockRefusal(ErrorKind::kTagBlockMalformedItem,
                             "nmea: tagblock field is malformed (should be <key>:<value>)", item);
    }
    std::string_view code = item.substr(0, colon);
    std::string_view value = item.substr(colon + 1);
    // Longer or empty codes are passed over like unknown letters, though their items still need a
    // colon.
    if (code.size() == 1) {
      // At most one of the two pointers is set, and it picks how the value is read; a code that
      // comes twice keeps its last value.
      std::optional<std::int64_t>* integer = nullptr;
      std::string_view* textValue = nullptr;
      switch (code[0]) {
        case 'c':
          integer = &tagBlock.time;
          break;
        case 'n':
          integer = &tagBlock.lineCount;
          break;
        case 'r':
          integer = &tagBlock.relativeTime;
          break;
        case 'd':
          textValue = &tagBlock.destination;
          break;
        case 'g':
          textValue = &tagBlock.grouping;
          break;
        case 's':
          textValue = &tagBlock.source;
          break;
        case 't':
          textValue = &tagBlock.text;
          break;
        default:
          break;  // other codes are not ours to read
      }
      if (integer) {
        auto parsed = parseInteger(value);
        if (!parsed) {
          return tagBlockRefusal(ErrorKind::kTagBlockBadInteger,
                                 "nmea: tagblock unable to parse uint64", value);
        }
        *integer = parsed;
      } else if (textValue) {
        *textValue = value;
      }
    }
    if (comma == std::string_view::npos) break;
    begin = comma + 1;
  }
  return {};
}

}  // namespace navtap::nmea
