#include "navtap/nmea/writer.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "nmea/scan/checksum.h"

namespace navtap::nmea {
namespace {

// The bytes that NMEA 0183 reserves: delimiters, the start characters, the tag-block and escape
// marks, and the line end. The parser splits or ends a sentence at most of them, so a field that
// held one would come back as something else.
constexpr bool reserved(unsigned char c) {
  switch (c) {
    case ',':
    case '*':
    case '$':
    case '!':
    case '\\':
    case '^':
    case '~':
    case '\r':
    case '\n':
    case 0x7F:
      return true;
    default:
      return false;
  }
}

// The bytes no parsed field holds and that would break the sentence's frame if written: the
// field ends, the tag block's mark and the line end.
constexpr bool framing(unsigned char c) { return c == ',' || c == '*' || c == '\\' || c == '\n'; }

constexpr bool printableAscii(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

// Whether a text of the form keeps c as it is.
constexpr bool keeps(unsigned char c, FieldText form, bool strict) {
  if (strict && !printableAscii(c)) return false;
  return form == FieldText::kVerbatim ? !framing(c) : !reserved(c);
}

// "byte 0x2C ','", or "byte 0x0D" for one that does not print.
std::string byteName(unsigned char c) {
  std::string name = "byte 0x";
  name += base::kUpperHexDigits[c >> 4];
  name += base::kUpperHexDigits[c & 0xF];
  if (printableAscii(c)) name.append(" '").append(1, static_cast<char>(c)).append("'");
  return name;
}

// The first byte of text that a text of the form cannot hold, or nothing.
std::optional<unsigned char> firstUnwritable(std::string_view text, FieldText form, bool strict) {
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (!keeps(c, form, strict)) return c;
  }
  return std::nullopt;
}

// Appends text with each byte that the checked form does not keep written as ^HH.
void appendEscaped(std::string& out, std::string_view text, bool strict) {
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (keeps(c, FieldText::kChecked, strict)) {
      out += ch;
    } else {
      out += '^';
      out += base::kUpperHexDigits[c >> 4];
      out += base::kUpperHexDigits[c & 0xF];
    }
  }
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A finite value in fixed notation with exactly `decimals` decimals, or the shortest that reads
// back; a value that rounds to zero comes without its minus sign. Returns the end of the text.
constexpr int kMostNumberDecimals = 20;
// The largest double has 309 digits before the point.
using NumberText =
    std::array<char, std::numeric_limits<double>::max_exponent10 + 1 + 3 + kMostNumberDecimals>;
std::string_view formatFixed(NumberText& text, double v, int decimals) {
  char* first = text.data();
  auto [end, ec] =
      decimals < 0
          ? std::to_chars(first, first + text.size(), v, std::chars_format::fixed)
          : std::to_chars(first, first + text.size(), v, std::chars_format::fixed, decimals);
  std::string_view written(first, static_cast<std::size_t>(end - first));
  if (written.front() == '-' && written.find_first_not_of("0.", 1) == std::string_view::npos) {
    written.remove_prefix(1);
  }
  return written;
}

void appendInteger(std::string& out, std::int64_t value, int digits) {
  char text[24];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  std::string_view written(text, static_cast<std::size_t>(end - text));
  if (value < 0) {
    out += '-';
    written.remove_prefix(1);
  }
  if (static_cast<int>(written.size()) < digits) {
    out.append(static_cast<std::size_t>(digits) - written.size(), '0');
  }
  out += written;
}

void appendTwoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

std::string decimalsRange(int decimals, int most) {
  return std::to_string(decimals) + " decimals (0 to " + std::to_string(most) + ")";
}

constexpr int kMostCoordinateDecimals = 9;
constexpr int kMostTimeDecimals = 3;

}  // namespace

SentenceWriter::SentenceWriter(std::string& out, char start, std::string_view address,
                               WriteOptions options, const TagBlock& tagBlock)
    : out_(out), begin_(out.size()), addressSize_(address.size()), options_(options) {
  if (start != '$' && start != '!') {
    status_ = navtap::Error{"nmea: cannot write a sentence that starts with " +
                            byteName(static_cast<unsigned char>(start)) + ": only '$' or '!'"};
    return;
  }
  if (address.empty()) {
    status_ = navtap::Error{"nmea: cannot write an empty address field"};
    return;
  }
  // The address field is never escaped: it would name another type.
  const FieldText addressForm =
      options_.text == FieldText::kVerbatim ? FieldText::kVerbatim : FieldText::kChecked;
  if (auto c = firstUnwritable(address, addressForm, options_.strict)) {
    status_ = navtap::Error{"nmea: cannot write the address field: " + byteName(*c) +
                            " cannot stand in a field"};
    return;
  }

  // The tag block: its items in code order, then its own checksum over what stands between the
  // backslash and the asterisk. A tag block without any value is not written at all.
  std::size_t tagStart = out_.size() + 1;
  auto item = [&](char code) {
    out_ += out_.size() < tagStart ? '\\' : ',';
    out_ += code;
    out_ += ':';
  };
  auto textItem = [&](char code, std::string_view value, std::string_view name) {
    if (value.empty() || failed()) return;
    if (auto c = firstUnwritable(value, options_.text, options_.strict);
        c && options_.text != FieldText::kEscaped) {
      status_ = navtap::Error{"nmea: cannot write tag block " + std::string(name) + ": " +
                              byteName(*c) + " cannot stand in a field"};
      return;
    }
    item(code);
    appendText(value);
  };
  auto integerItem = [&](char code, std::optional<std::int64_t> value) {
    if (!value || failed()) return;
    item(code);
    appendInteger(out_, *value, 1);
  };
  integerItem('c', tagBlock.time);
  textItem('d', tagBlock.destination, "destination");
  textItem('g', tagBlock.grouping, "grouping");
  integerItem('n', tagBlock.lineCount);
  integerItem('r', tagBlock.relativeTime);
  textItem('s', tagBlock.source, "source");
  textItem('t', tagBlock.text, "text");
  if (failed()) {
    out_.resize(begin_);
    return;
  }
  if (out_.size() >= tagStart) {
    auto sum = checksumText(xorChecksum(std::string_view(out_).substr(tagStart)));
    out_ += '*';
    out_.append(sum.data(), 2);
    out_ += '\\';
  }

  out_ += start;
  body_ = out_.size();
  out_ += address;
}

SentenceWriter::~SentenceWriter() {
  if (!finished_) out_.resize(begin_);
}

void SentenceWriter::fail(std::string what, std::string_view description) {
  std::string message = "nmea: cannot write ";
  message.append(address()).append(" field ").append(std::to_string(field_));
  if (!description.empty()) message.append(" (").append(description).append(")");
  message.append(": ").append(what);
  status_ = navtap::Error{std::move(message)};
}

// Opens the next field: its comma. False once a refusal is kept or the sentence is finished.
bool SentenceWriter::startField() {
  if (finished_) {
    if (!failed()) status_ = navtap::Error{"nmea: cannot write a field after finish()"};
    return false;
  }
  if (failed()) return false;
  ++field_;
  out_ += ',';
  return true;
}

// Whether text can be written in the options' form: an escaped text always can.
bool SentenceWriter::checkBytes(std::string_view text, std::string_view description) {
  if (options_.text == FieldText::kEscaped) return true;
  if (auto c = firstUnwritable(text, options_.text, options_.strict)) {
    fail(byteName(*c) + " cannot stand in a field", description);
    return false;
  }
  return true;
}

void SentenceWriter::appendText(std::string_view text) {
  if (options_.text == FieldText::kEscaped) {
    appendEscaped(out_, text, options_.strict);
  } else {
    out_ += text;
  }
}

SentenceWriter& SentenceWriter::text(std::string_view field, std::string_view description) {
  if (startField() && checkBytes(field, description)) appendText(field);
  return *this;
}

SentenceWriter& SentenceWriter::fields(std::string_view joined, std::string_view description) {
  if (!startField()) return *this;
  if (options_.text == FieldText::kEscaped) {
    appendText(joined);
    return *this;
  }
  for (std::size_t from = 0;;) {
    std::size_t comma = joined.find(',', from);
    std::string_view one = joined.substr(from, comma - from);
    if (!checkBytes(one, description)) return *this;
    out_ += one;
    if (comma == std::string_view::npos) break;
    // Each comma opens a field of its own, so that a refusal names the field that holds it.
    ++field_;
    out_ += ',';
    from = comma + 1;
  }
  return *this;
}

SentenceWriter& SentenceWriter::enumeration(std::optional<char> value, std::string_view allowed,
                                            std::string_view description) {
  if (!startField() || !value) return *this;
  if (allowed.find(*value) == std::string_view::npos) {
    fail(byteName(static_cast<unsigned char>(*value)) + " is not one of " + std::string(allowed),
         description);
    return *this;
  }
  out_ += *value;
  return *this;
}

SentenceWriter& SentenceWriter::integer(std::optional<std::int64_t> value, int digits,
                                        std::string_view description) {
  if (!startField() || !value) return *this;
  if (digits < 1 || digits > 19) {
    fail(std::to_string(digits) + " digits (1 to 19)", description);
    return *this;
  }
  appendInteger(out_, *value, digits);
  return *this;
}

SentenceWriter& SentenceWriter::number(std::optional<double> value, int decimals,
                                       std::string_view description) {
  if (!startField() || !value) return *this;
  if ((decimals < 0 && decimals != kShortest) || decimals > kMostNumberDecimals) {
    fail(decimalsRange(decimals, kMostNumberDecimals), description);
    return *this;
  }
  if (!std::isfinite(*value)) {
    nonFinite(*value, description);
    return *this;
  }
  NumberText text;
  out_ += formatFixed(text, *value, decimals);
  return *this;
}

SentenceWriter& SentenceWriter::angle(std::optional<double> degrees, int decimals,
                                      std::string_view description) {
  if (!startField() || !degrees) return *this;
  if ((decimals < 0 && decimals != kShortest) || decimals > kMostNumberDecimals) {
    fail(decimalsRange(decimals, kMostNumberDecimals), description);
    return *this;
  }
  if (!std::isfinite(*degrees)) {
    nonFinite(*degrees, description);
    return *this;
  }
  NumberText text;
  std::string_view written = formatFixed(text, *degrees, decimals);
  // 360 and its zero decimals, if any: the full circle, which is 0 again.
  if (written.starts_with("360") &&
      (written.size() == 3 ||
       (written[3] == '.' && written.find_first_not_of('0', 4) == std::string_view::npos))) {
    out_ += '0';
    written.remove_prefix(3);
  }
  out_ += written;
  return *this;
}

void SentenceWriter::nonFinite(double v, std::string_view description) {
  if (options_.strict) {
    fail(std::string(std::isnan(v) ? "NaN" : "an infinity") + " in strict mode", description);
    return;
  }
  // The parser takes NaN only without a sign, and Inf with one.
  out_ += std::isnan(v) ? "NaN" : v < 0 ? "-Inf" : "Inf";
}

SentenceWriter& SentenceWriter::time(std::optional<Time> value, int decimals,
                                     std::string_view description) {
  if (!startField() || !value) return *this;
  const Time& t = *value;
  if (decimals < 0 || decimals > kMostTimeDecimals) {
    fail(decimalsRange(decimals, kMostTimeDecimals), description);
    return *this;
  }
  if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60 ||
      t.millisecond < 0 || t.millisecond > 999) {
    fail("no time of day: hour " + std::to_string(t.hour) + ", minute " + std::to_string(t.minute) +
             ", second " + std::to_string(t.second) + ", millisecond " +
             std::to_string(t.millisecond),
         description);
    return *this;
  }
  appendTwoDigits(out_, t.hour);
  appendTwoDigits(out_, t.minute);
  appendTwoDigits(out_, t.second);
  if (decimals > 0) {
    char ms[3] = {static_cast<char>('0' + t.millisecond / 100),
                  static_cast<char>('0' + t.millisecond / 10 % 10),
                  static_cast<char>('0' + t.millisecond % 10)};
    out_ += '.';
    out_.append(ms, static_cast<std::size_t>(decimals));
  }
  return *this;
}

SentenceWriter& SentenceWriter::date(std::optional<Date> value, std::string_view description) {
  if (!startField() || !value) return *this;
  const Date& d = *value;
  if (d.day < 1 || d.day > 31 || d.month < 1 || d.month > 12 || d.year < 0 || d.year > 99) {
    fail("no date of two-digit year: day " + std::to_string(d.day) + ", month " +
             std::to_string(d.month) + ", year " + std::to_string(d.year),
         description);
    return *this;
  }
  appendTwoDigits(out_, d.day);
  appendTwoDigits(out_, d.month);
  appendTwoDigits(out_, d.year);
  return *this;
}

SentenceWriter& SentenceWriter::latitude(std::optional<double> degrees, int decimals,
                                         std::string_view description) {
  return coordinate(degrees, decimals, 2, 90, 'N', 'S', description);
}

SentenceWriter& SentenceWriter::longitude(std::optional<double> degrees, int decimals,
                                          std::string_view description) {
  return coordinate(degrees, decimals, 3, 180, 'E', 'W', description);
}

SentenceWriter& SentenceWriter::coordinate(std::optional<double> degrees, int decimals,
                                           int degreeDigits, double limit, char positive,
                                           char negative, std::string_view description) {
  if (!startField()) return *this;
  if (!degrees) {
    ++field_;
    out_ += ',';
    return *this;
  }
  double v = *degrees;
  if (decimals < 0 || decimals > kMostCoordinateDecimals) {
    fail(decimalsRange(decimals, kMostCoordinateDecimals), description);
    return *this;
  }
  if (!(std::fabs(v) <= limit)) {  // NaN fails too: it has no ddmm form
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    fail(std::string(text, end) + " is not in range [-" + std::to_string(int(limit)) + ", " +
             std::to_string(int(limit)) + "]",
         description);
    return *this;
  }
  // Whole units of the last decimal of a minute, so that rounding carries into the degrees
  // instead of showing 60 minutes. At most 180 * 60 * 10^9 of them: well inside 64 bits.
  std::int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  std::int64_t units = std::llround(std::fabs(v) * 60 * static_cast<double>(scale));
  std::int64_t perDegree = 60 * scale;
  appendInteger(out_, units / perDegree, degreeDigits);
  std::int64_t rest = units % perDegree;
  appendInteger(out_, rest / scale, 2);
  if (decimals > 0) {
    out_ += '.';
    appendInteger(out_, rest % scale, decimals);
  }
  ++field_;
  out_ += ',';
  // A value that rounds to zero has no side: it is written as the positive one, as 0 reads back.
  out_ += v < 0 && units != 0 ? negative : positive;
  return *this;
}

navtap::Result<void> SentenceWriter::finish() {
  if (finished_) {
    if (!failed()) status_ = navtap::Error{"nmea: cannot finish a sentence twice"};
    return status_;
  }
  finished_ = true;
  if (failed()) {
    out_.resize(begin_);
    return status_;
  }
  // From the start character to the LF: the body, '*' and two digits, CR LF.
  const std::size_t length = out_.size() - body_ + 1 + 3 + 2;
  if (options_.strict && length > kStrictSentenceLength) {
    status_ = navtap::Error{"nmea: cannot write " + std::string(address()) + ": the sentence is " +
                            std::to_string(length) + " characters with CR LF, over the " +
                            std::to_string(kStrictSentenceLength) + " of strict mode"};
    out_.resize(begin_);
    return status_;
  }
  auto sum = checksumText(xorChecksum(std::string_view(out_).substr(body_)));
  out_ += '*';
  out_.append(sum.data(), 2);
  if (options_.lineEnd) out_ += "\r\n";
  return {};
}

std::uint8_t checksum(std::string_view body) { return xorChecksum(body); }

std::array<char, 2> checksumDigits(std::uint8_t sum) { return checksumText(sum); }

navtap::Result<std::string> unescape(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '^') {
      bytes += text[i];
      continue;
    }
    const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0) {
      return navtap::Error{"nmea: cannot unescape the '^' at byte " + std::to_string(i) +
                           ": two hexadecimal digits must follow it"};
    }
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return bytes;
}

navtap::Result<void> writeSentence(std::string& out, char start, std::string_view address,
                                   std::span<const std::string_view> fields, WriteOptions options,
                                   const TagBlock& tagBlock) {
  SentenceWriter w(out, start, address, options, tagBlock);
  for (std::string_view field : fields) w.text(field);
  return w.finish();
}

}  // namespace navtap::nmea
