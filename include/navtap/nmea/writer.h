// Writing NMEA 0183 sentences: a start character, the address field as it stands, data fields and
// an optional tag block in, one sealed sentence appended to the caller's string out.
//
//   std::string line;
//   navtap::nmea::SentenceWriter w(line, '$', "PMTK220");
//   w.integer(1000, 1, "fix interval");
//   if (auto done = w.finish(); !done) { use(done.error().message); }
//   // line: "$PMTK220,1000*1F\r\n"
//
// What a written sentence holds, and what is refused:
// - the checksum is "*" and two upper-case hexadecimal digits, the XOR of the bytes between the
//   start character and the asterisk; CR LF follows unless the options say otherwise;
// - a text (a field, the address field, a tag-block value) is written in the form the options
//   name (FieldText below); a byte that form does not keep is an error, as is a value that has no
//   text in its field (an hour of 99, a latitude of 91, a NaN in strict mode): the error names
//   the field, and nothing of the sentence is left in out;
// - a number, angle or coordinate that rounds to zero is written without a sign ("0.0", never
//   "-0.0"), a coordinate that rounds to zero on the N or E side;
// - in strict mode a sentence is at most 82 characters from its start character to its LF, CR LF
//   counted even when the options leave it out, a tag block not counted; a longer one is refused;
// - nothing is allocated but the growth of out (and an error's message).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "navtap/nmea/sentence.h"
#include "navtap/nmea/values.h"
#include "navtap/result.h"

namespace navtap::nmea {

// How a text is written: which bytes it keeps, and what becomes of the others. In every form,
// strict mode also refuses each byte outside printable ASCII (0x20 to 0x7E) that the form would
// write as it is.
enum class FieldText {
  // For new data: the bytes NMEA 0183 reserves (, * $ ! \ ^ ~ CR LF DEL) are refused, so that any
  // reader takes the text as sent.
  kChecked,
  // For texts that came from a parse: every byte is kept but those that would break the
  // sentence's frame, the one set no parsed text holds: , and * (they end a field), \ (it would
  // make the line a tag block) and LF (it ends the line; a CR is kept, since a field is always
  // followed by , or *, never by LF). Writing a parsed sentence's fields so gives its raw text
  // again; only a line that holds an LF inside, which no stream of lines delivers, cannot be.
  kVerbatim,
  // For a caller's text that holds reserved bytes (a TXT message): each byte kChecked refuses,
  // and in strict mode each byte outside printable ASCII, is written as '^' and two upper-case
  // hexadecimal digits ("a,b" as "a^2Cb"), so no text is refused; unescape() reads it back. The
  // address field is written as in kChecked, since escaping would change the type.
  kEscaped,
};

struct WriteOptions {
  // Strict NMEA 0183: fields of printable ASCII only (0x20 to 0x7E), numbers that are never NaN
  // or infinite, and sentences of at most kStrictSentenceLength characters. Otherwise other bytes
  // pass, a NaN is written NaN, an infinity Inf or -Inf, and a sentence may have any length.
  bool strict = false;
  // CR LF after the checksum, as a talker ends each sentence on the line.
  bool lineEnd = true;
  FieldText text = FieldText::kChecked;
};

// The longest sentence of strict NMEA 0183: from the start character to the LF, CR LF included.
inline constexpr std::size_t kStrictSentenceLength = 82;

// The bytes of text that a kEscaped writer wrote: each '^' and the two hexadecimal digits after it
// (upper or lower case) become that byte; all else is kept. A '^' without two hexadecimal digits
// after it is an error naming its position, since the text then was not written so. A parse keeps
// fields as received: a program calls this on the texts it knows to be escaped (TXT's message).
navtap::Result<std::string> unescape(std::string_view text);

// Builds one sentence at the end of out. The constructor writes the tag block (when tagBlock has
// any value), the start character and the address field; each call then adds one data field (two
// for a coordinate); finish() seals the sentence. The first refusal is kept and every later call
// does nothing, as FieldReader keeps its first error; finish() then takes the sentence back out of
// out and returns the refusal. A writer destroyed before finish() takes its sentence back too.
//
// Field numbers count from 1, as the parser numbers them; a description names the field in a
// refusal ("nmea: cannot write GPGGA field 8 (hdop): NaN in strict mode").
class SentenceWriter {
 public:
  // start is '$' or '!'; address is the whole address field (GPGGA, CCGPQ, PMTK001), not empty.
  SentenceWriter(std::string& out, char start, std::string_view address, WriteOptions options = {},
                 const TagBlock& tagBlock = {});
  SentenceWriter(const SentenceWriter&) = delete;
  SentenceWriter& operator=(const SentenceWriter&) = delete;
  ~SentenceWriter();

  // A field as it stands, in the options' FieldText form; empty text is an empty field.
  SentenceWriter& text(std::string_view field, std::string_view description = {});
  // Text that holds several fields with commas between them (TXT's message): one or more fields.
  // In kEscaped form it is one text whose commas are escaped too: one field.
  SentenceWriter& fields(std::string_view joined, std::string_view description = {});
  // One character of allowed ("AV"), or an empty field when value is empty.
  SentenceWriter& enumeration(std::optional<char> value, std::string_view allowed,
                              std::string_view description = {});
  // A decimal integer of at least `digits` digits (1 to 19), zero-padded after any sign ("08").
  SentenceWriter& integer(std::optional<std::int64_t> value, int digits = 1,
                          std::string_view description = {});
  // A decimal number with exactly `decimals` decimals (0 to 20), correctly rounded, or with
  // kShortest, the fewest that read back as the same double (never an exponent).
  static constexpr int kShortest = -1;
  SentenceWriter& number(std::optional<double> value, int decimals,
                         std::string_view description = {});
  // Degrees on a circle (a course, heading, bearing, azimuth, wind direction): as number, but a
  // value that would be written as 360 (359.96 to one decimal, or 360 itself) is written as 0, the
  // same direction. Other values, negative ones and those past 360, are written as number does.
  SentenceWriter& angle(std::optional<double> degrees, int decimals,
                        std::string_view description = {});
  // hhmmss and, for decimals 1 to 3, a point and that many digits of the millisecond, cut (never
  // rounded up into the next second). Hours 0 to 23, minutes 0 to 59, seconds 0 to 60 (a leap
  // second), milliseconds 0 to 999.
  SentenceWriter& time(std::optional<Time> value, int decimals, std::string_view description = {});
  // ddmmyy: day 1 to 31, month 1 to 12, year 0 to 99.
  SentenceWriter& date(std::optional<Date> value, std::string_view description = {});
  // Two fields: ddmm.mm... and N or S, signed decimal degrees within [-90, 90], the minutes to
  // `decimals` decimals (0 to 9), rounded so that 60 minutes never shows. Two empty fields for an
  // empty value.
  SentenceWriter& latitude(std::optional<double> degrees, int decimals,
                           std::string_view description = {});
  // As latitude: dddmm.mm... and E or W, within [-180, 180].
  SentenceWriter& longitude(std::optional<double> degrees, int decimals,
                            std::string_view description = {});

  // Appends "*", the checksum and CR LF (unless the options leave it out), or, after a refusal
  // or a strict sentence over kStrictSentenceLength, takes the sentence back out of out and
  // returns the refusal. Once it has run, the sentence is
  // done: further fields and a second finish() change nothing and are refused.
  [[nodiscard]] navtap::Result<void> finish();

 private:
  bool failed() const { return !status_.has_value(); }
  std::string_view address() const { return std::string_view(out_).substr(body_, addressSize_); }
  void fail(std::string what, std::string_view description);
  bool startField();
  bool checkBytes(std::string_view text, std::string_view description);
  void appendText(std::string_view text);
  void nonFinite(double value, std::string_view description);
  SentenceWriter& coordinate(std::optional<double> degrees, int decimals, int degreeDigits,
                             double limit, char positive, char negative,
                             std::string_view description);

  std::string& out_;
  std::size_t begin_;        // where this sentence begins in out
  std::size_t body_ = 0;     // the first byte after the start character
  std::size_t field_ = 0;    // the number of the last field written
  std::size_t addressSize_;  // the address field follows body_ in out; the caller's may not last
  WriteOptions options_;
  navtap::Result<void> status_;
  bool finished_ = false;
};

// The checksum of a sentence body (the bytes between the start character and the asterisk) or of
// a tag block's content (between the backslash and the asterisk): the XOR of its bytes.
std::uint8_t checksum(std::string_view body);
// A checksum as it is written: two upper-case hexadecimal digits, 10 as 0A.
std::array<char, 2> checksumDigits(std::uint8_t sum);

// The whole sentence at once: start, address, fields in the options' FieldText form, and the tag
// block when it has any value. The refusals are SentenceWriter's; out is left as it was on a
// refusal. With FieldText::kVerbatim, a parsed sentence's start, address and fields give its raw
// text again (upper-case checksum digits, CR LF as the options say).
navtap::Result<void> writeSentence(std::string& out, char start, std::string_view address,
                                   std::span<const std::string_view> fields,
                                   WriteOptions options = {}, const TagBlock& tagBlock = {});

}  // namespace navtap::nmea
