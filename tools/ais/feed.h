// navtap-ais's work: each input read through a stream reader, its VDM and VDO fragments put
// together by an assembler of its own, each whole message decoded and written as a JSON line,
// and the counts of all inputs kept for the summary.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "navtap/ais/assembler.h"
#include "navtap/ais/payload.h"
#include "navtap/nmea/parser.h"
#include "navtap/nmea/reader.h"
#include "tools/ais/json_buffer.h"
#include "tools/ais/json_forms.h"

namespace navtap::ais_tool {

inline constexpr std::size_t kFailureCount =
    static_cast<std::size_t>(navtap::ais::DecodeFailure::kUnknownType) + 1;

// Counts over every input read.
struct Totals {
  std::uint64_t lines = 0;
  std::uint64_t refused = 0;  // lines the parser refused
  std::array<std::uint64_t, navtap::kErrorKindCount> refusedByKind{};
  std::uint64_t notAis = 0;                           // accepted sentences other than VDM and VDO
  std::uint64_t fragments = 0;                        // VDM and VDO sentences
  navtap::ais::AssemblerCounts assembly;              // of all inputs, added up
  std::array<std::uint64_t, 64> writtenByType{};      // messages written, by type
  std::array<std::uint64_t, kFailureCount> failed{};  // messages not decoded, by failure
  std::uint64_t unreadable = 0;  // inputs that could not be opened or read to their end

  std::uint64_t written() const;
  // Whether anything was refused, broken or left undecoded: exit status 1.
  bool anyFault() const;
};

// The parser for AIS: navtap's own types, and sentences of any other type accepted and passed
// over rather than refused, as a feed of AIS holds what its receiver sends besides.
navtap::nmea::Parser aisParser();

class Feed {
 public:
  Feed(navtap::nmea::Parser parser, Scale scale) : parser_(std::move(parser)), scale_(scale) {}

  // Reads the input of that name ("-": standard input, written as "device":"stdin"): its
  // messages go to standard output, those of each read as soon as it has been taken in. An
  // input that cannot be opened or read is reported on standard error as "navtap-ais: NAME:
  // TEXT", after every message read from it up to there, and counted. The error is a failed
  // write, which ends the run at once.
  navtap::Result<void> read(const std::string& name);

  const Totals& totals() const { return totals_; }

 private:
  // Writes the messages the assembler has, then writes them out.
  void drainAssembler(navtap::ais::Assembler& assembler, std::string_view device);
  navtap::Result<void> drainReader(navtap::nmea::Reader& reader, navtap::ais::Assembler& assembler,
                                   std::string_view device);
  navtap::Result<void> unreadable(const std::string& name, const navtap::Error& error);
  void add(const navtap::nmea::ReaderCounts& counts, const navtap::ais::AssemblerCounts& assembly);

  navtap::nmea::Parser parser_;
  Scale scale_;
  JsonBuffer out_;
  Totals totals_;
};

// The summary for standard error, one count a line, the parts that are not 0 in parentheses:
//   lines: 122
//   not AIS: 0
//   refused: 1 (checksum_mismatch 1)
//   fragments: 121
//   fragments dropped: 1 (orphans 1)
//   messages: 106
//   written: 105 (type 1 60, type 2 1, ...)
//   broken: 0
//   not decoded: 1 (short_message 1)
std::string summaryText(const Totals& totals);

}  // namespace navtap::ais_tool
