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
// - a field, the address field or a tag-block value that holds a byte which cannot stand in a
//   field (, * $ ! \ ^ ~ CR LF DEL; in strict mode every byte outside printable ASCII) is an
//   error, as is a value that has no text in its field (an hour of 99, a latitude of 91, a NaN
//   in strict mode): the error names the field, and nothing of the sentence is left in out;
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

struct WriteOptions {
  // Strict NMEA 0183: fields of printable ASCII only (0x20 to 0x7E), and numbers that are never
  // NaN or infinite. Otherwise other bytes pass, and a NaN is written NaN, an infinity Inf or -Inf.
  bool strict = false;
  // CR LF after the checksum, as a talker ends each sentence on the line.
  bool lineEnd = true;
};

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

  // A field as it stands; empty text is an empty field.
  SentenceWriter& text(std::string_view field, std::string_view description = {});
  // Text that holds several fields with commas between them (TXT's message): one or more fields.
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

  // Appends "*", the checksum and CR LF (unless the options leave it out), or, after a refusal,
  // takes the sentence back out of out and returns the refusal. Once it has run, the sentence is
  // done: further fields and a second finish() change nothing and are refused.
  [[nodiscard]] navtap::Result<void> finish();

 private:
  bool failed() const { return !status_.has_value(); }
  std::string_view address() const { return std::string_view(out_).substr(body_, addressSize_); }
  void fail(std::string what, std::string_view description);
  bool startField();
  bool checkBytes(std::string_view text, std::string_view description);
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

// The whole sentence at once: start, address, fields as they stand, and the tag block when it has
// any value. The refusals are SentenceWriter's; out is left as it was on a refusal.
navtap::Result<void> writeSentence(std::string& out, char start, std::string_view address,
                                   std::span<const std::string_view> fields,
                                   WriteOptions options = {}, const TagBlock& tagBlock = {});

}  // namespace navtap::nmea
