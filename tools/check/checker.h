// navtap-check's work: each input read through a stream reader with navtap's own parser, every
// refused line reported as FILE:LINE: MESSAGE, and the counts of all inputs kept for the summary.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "navtap/nmea/parser.h"
#include "navtap/nmea/reader.h"
#include "tools/check/report_buffer.h"

namespace navtap::check {

// Counts over every input checked.
struct Totals {
  std::uint64_t lines = 0;
  std::uint64_t accepted = 0;
  std::map<std::string, std::uint64_t> acceptedByType;  // in the order of the data types' names
  std::uint64_t refused = 0;
  std::array<std::uint64_t, navtap::kErrorKindCount> refusedByKind{};  // of the refused
  std::uint64_t unreadable = 0;  // inputs that could not be opened or read to their end
};

class Checker {
 public:
  explicit Checker(navtap::nmea::Parser parser) : parser_(std::move(parser)) {}

  // Checks the input of that name ("-": standard input): refused lines go to standard output,
  // those of each read as soon as it has been checked. An input that cannot be opened or read is
  // reported on standard error as "navtap-check: NAME: TEXT", after every line read from it up to
  // there, and counted. The error is a failed write, which ends the check at once.
  navtap::Result<void> check(const std::string& name);

  const Totals& totals() const { return totals_; }

 private:
  // Reports the refused lines among the items the reader has, then writes them out.
  navtap::Result<void> drain(const std::string& name, navtap::nmea::Reader& reader);
  navtap::Result<void> unreadable(const std::string& name, const navtap::Error& error);
  void add(const navtap::nmea::ReaderCounts& counts);

  navtap::nmea::Parser parser_;
  ReportBuffer out_;
  Totals totals_;
};

// The summary for standard error:
//   lines: 120
//   accepted: 117 (GGA 39, GSV 39, RMC 39)
//   refused: 3 (checksum_mismatch 2, line_too_long 1): by kind, as navtap::name names each
std::string summaryText(const Totals& totals);

}  // namespace navtap::check
