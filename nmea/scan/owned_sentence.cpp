#include "navtap/nmea/owned_sentence.h"

#include <cstring>
#include <utility>

namespace navtap::nmea {

navtap::Result<OwnedSentence> OwnedSentence::parse(const Parser& parser, std::string_view line) {
  // One byte more, so that an empty line has a buffer as well.
  std::shared_ptr<char[]> bytes(new char[line.size() + 1]);
  if (!line.empty()) std::memcpy(bytes.get(), line.data(), line.size());
  bytes[line.size()] = '\0';
  navtap::Result<Sentence> sentence = parser.parse(std::string_view(bytes.get(), line.size()));
  if (!sentence) return std::move(sentence).error();
  return OwnedSentence(std::move(bytes), line.size(), std::move(*sentence));
}

}  // namespace navtap::nmea
