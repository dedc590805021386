#include "fuzz/line_checks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <variant>

#include "app/reading_loop.h"
#include "app/report.h"
#include "base/ascii.h"
#include "navtap/nmea.h"

namespace fuzz {
namespace {

// A heap buffer of exactly the line's size: one byte read past it is an AddressSanitizer report.
class ExactCopy {
 public:
  explicit ExactCopy(std::string_view text) : bytes_(new char[text.size()]), size_(text.size()) {
    if (size_ > 0) std::memcpy(bytes_.get(), text.data(), size_);
  }
  std::string_view view() const { return {bytes_.get(), size_}; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_;
};

bool inside(std::string_view part, std::string_view line) {
  if (part.empty()) return true;
  return part.data() >= line.data() && part.data() + part.size() <= line.data() + line.size();
}

// Everything of a parsed sentence that a variant of its line must reproduce. Length prefixes keep
// field boundaries visible. Reading each view also lets AddressSanitizer check it.
std::string describe(const navtap::nmea::Sentence& s) {
  std::string out;
  auto add = [&out](std::string_view text) {
    out += std::to_string(text.size());
    out += ':';
    out.append(text);
    out += '|';
  };
  out += s.start;
  add(s.address);
  add(s.talker);
  add(s.type);
  add(s.prefix());
  out += std::to_string(s.fields.size()) + "#";
  for (std::string_view f : s.fields) add(f);
  const navtap::nmea::TagBlock& t = s.tagBlock;
  for (const auto& value : {t.time, t.lineCount, t.relativeTime}) {
    out += value ? std::to_string(*value) : "-";
    out += ',';
  }
  add(t.destination);
  add(t.grouping);
  add(t.source);
  add(t.text);
  out += "v" + std::to_string(s.value.index()) + "|";
  std::string report;
  if (navtap::app::positionReport(s, report)) add(report);
  return out;
}

// line with the hexadecimal letters of its checksum texts (the sentence's and the tag block's)
// in lower case. Only called for an accepted line, whose sentence ends in "*hh" before any
// trailing white space.
std::string lowerChecksums(std::string_view line) {
  std::string out(line);
  auto first = out.find('\\');
  auto last = out.rfind('\\');
  std::size_t sentence = 0;
  if (first != std::string::npos) {
    auto star = out.find('*', first + 1);
    if (star != std::string::npos && star < last) {
      for (auto i = star + 1; i < last; ++i) out[i] = navtap::base::toLower(out[i]);
    }
    sentence = last + 1;
  }
  auto star = out.find('*', sentence);
  if (star == std::string::npos || star + 2 >= out.size()) fail("accepted without *hh", line);
  out[star + 1] = navtap::base::toLower(out[star + 1]);
  out[star + 2] = navtap::base::toLower(out[star + 2]);
  return out;
}

void put(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

}  // namespace

void fail(std::string_view what, std::string_view line) {
  put("invariant broken: ");
  put(what);
  put("\nline (");
  put(std::to_string(line.size()));
  put(" bytes): \"");
  for (unsigned char c : line.substr(0, 400)) {
    char buf[8];
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      std::snprintf(buf, sizeof buf, "%c", c);
    } else {
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
    }
    put(buf);
  }
  put(line.size() > 400 ? "\"...\n" : "\"\n");
  std::abort();
}

std::string checkParse(std::string_view line) {
  ExactCopy copy(line);
  std::string_view text = copy.view();
  auto parsed = navtap::app::processParser().parse(text);
  if (!parsed) {
    const std::string& message = parsed.error().message;
    if (message.rfind("nmea: ", 0) != 0) fail("rejection without \"nmea: \": " + message, line);
    return "error: " + message;
  }
  const navtap::nmea::Sentence& s = *parsed;
  if (s.start != '$' && s.start != '!') fail("start character", line);
  for (std::string_view part : {s.address, s.talker, s.type, s.tagBlock.destination,
                                s.tagBlock.grouping, s.tagBlock.source, s.tagBlock.text}) {
    if (!inside(part, text)) fail("a view outside the line", line);
  }
  for (std::string_view f : s.fields) {
    if (!inside(f, text)) fail("a field outside the line", line);
  }
  if (s.address.empty()) fail("accepted with an empty address", line);
  std::string report;
  bool reported = navtap::app::positionReport(s, report);
  bool position = s.type == "GGA" || s.type == "GLL" || s.type == "RMC";
  if (reported != position) fail("report for the wrong types", line);
  if (reported && (report.rfind("--> ", 0) != 0 || report.find('\n') != report.size() - 1)) {
    fail("report is not one line: " + report, line);
  }
  return "ok: " + describe(s);
}

// The library's options only let through what navtap refuses for want of a checksum or of a known
// type: every other outcome, accepted or refused, is navtap's own.
void checkOptions(std::string_view line) {
  static const navtap::nmea::Parser lenient({navtap::nmea::mtk001()},
                                            {.checksumOptional = true, .keepUnknownTypes = true});
  ExactCopy copy(line);
  auto strict = navtap::app::processParser().parse(copy.view());
  auto loose = lenient.parse(copy.view());
  if (strict) {
    if (!loose || describe(*loose) != describe(*strict) || !loose->hasChecksum)
      fail("an option changes an accepted line", line);
    return;
  }
  const navtap::ErrorKind kind = strict.error().kind;
  if (kind == navtap::ErrorKind::kUnsupportedType) {
    if (!loose || !std::holds_alternative<navtap::nmea::Unknown>(loose->value))
      fail("an unknown type is not kept", line);
  } else if (kind == navtap::ErrorKind::kNoChecksumSeparator) {
    if (loose && loose->hasChecksum) fail("a sentence without checksum said to have one", line);
    if (!loose && loose.error().kind == navtap::ErrorKind::kChecksumMismatch)
      fail("a missing checksum compared", line);
  } else if (loose || loose.error().message != strict.error().message) {
    fail("an option changes a refusal", line);
  }
}

void checkLine(std::string_view line) {
  checkOptions(line);
  std::string got = checkParse(line);
  if (got.rfind("ok: ", 0) == 0) {
    std::string lowered = lowerChecksums(line);
    if (lowered != line && checkParse(lowered) != got) {
      fail("lower-case checksum digits change the outcome: " + checkParse(lowered), line);
    }
  }

  // Trimming removes any white space, ASCII or not, so adding some changes nothing at all.
  std::string spaced = " \t\v\f" + std::string(line) + "\r\n ";
  if (checkParse(spaced) != got)
    fail("ASCII white space changes the outcome: " + checkParse(spaced), line);
  std::string wide = "\u3000\u00a0" + std::string(line) + "\u2028\u0085";
  if (checkParse(wide) != got)
    fail("Unicode white space changes the outcome: " + checkParse(wide), line);
}

}  // namespace fuzz
