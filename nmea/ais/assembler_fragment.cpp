#include "nmea/ais/assembler_fragment.h"

#include <cstring>
#include <variant>

namespace navtap::ais {

namespace detail {

namespace {

// One run of at most 18 digits (no overflow) from the front of text, which it leaves after it.
bool readNumber(std::string_view& text, std::int64_t& out) {
  std::size_t n = 0;
  out = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') {
    if (n == 18) return false;
    out = out * 10 + (text[n] - '0');
    ++n;
  }
  text.remove_prefix(n);
  return n > 0;
}

bool skipDash(std::string_view& text) {
  if (text.empty() || text.front() != '-') return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

bool readGroup(std::string_view text, Group& out) {
  return readNumber(text, out.number) && skipDash(text) && readNumber(text, out.total) &&
         skipDash(text) && readNumber(text, out.id) && text.empty();
}

}  // namespace detail

namespace {

// The channel's place in the per-channel counts: A, B, 1, 2, empty, any other text.
std::uint8_t poolOf(std::string_view channel) {
  if (channel.empty()) return 4;
  if (channel.size() == 1) {
    switch (channel[0]) {
      case 'A':
        return 0;
      case 'B':
        return 1;
      case '1':
        return 2;
      case '2':
        return 3;
    }
  }
  return 5;
}

}  // namespace

bool Assembler::read(const navtap::nmea::Sentence& sentence, Fragment& out) {
  // out is a new Fragment: add() makes one for each sentence.
  const navtap::nmea::AisFragment* fields = std::get_if<navtap::nmea::Vdm>(&sentence.value);
  if (!fields) {
    fields = std::get_if<navtap::nmea::Vdo>(&sentence.value);
    if (!fields) return false;
    out.key.vdo = true;
  }
  out.tagBlock = &sentence.tagBlock;
  out.payload = fields->payload;
  out.fillBits = fields->fillBits ? *fields->fillBits - '0' : 0;
  std::string_view talker = sentence.talker, channel = fields->radioChannel;
  if (talker.size() > out.key.talker.chars.size() ||
      channel.size() > out.key.channel.chars.size()) {
    out.malformed = true;
    return true;
  }
  std::memcpy(out.key.talker.chars.data(), talker.data(), talker.size());
  out.key.talker.size = static_cast<std::uint8_t>(talker.size());
  std::memcpy(out.key.channel.chars.data(), channel.data(), channel.size());
  out.key.channel.size = static_cast<std::uint8_t>(channel.size());
  out.pool = poolOf(channel);

  detail::Group group;
  if (detail::readGroup(sentence.tagBlock.grouping, group)) {
    out.key.grouped = true;
    out.key.id = group.id;
    out.source = sentence.tagBlock.source;
    out.number = group.number;
    out.total = group.total;
    // The source is the group's key, held whole in the message's tag-block text.
    if (out.source.size() > kTagText) {
      out.malformed = true;
      return true;
    }
  } else {
    out.key.id = fields->sequentialMessageId.value_or(kNoId);
    out.number = fields->sentenceNumber.value_or(0);
    out.total = fields->totalSentences.value_or(0);
  }
  out.keyed = true;
  if (out.total < 1 || out.total > static_cast<std::int64_t>(kMaxFragments) || out.number < 1 ||
      out.number > out.total) {
    out.malformed = true;
  }
  return true;
}

}  // namespace navtap::ais
