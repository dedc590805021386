// The sentence parser: any line in, a decoded sentence or the message of its first fault out.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "navtap/result.h"
#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"

namespace navtap::nmea {

// Reads a sentence's data fields into its decoded value. Errors go into the reader.
using Decoder = std::function<Decoded(FieldReader&, const Sentence&)>;

// A data type a program adds; it is looked up before the built-in lists, after either start
// character and whatever the talker.
struct AddedType {
  std::string type;
  Decoder decode;
};

class Parser {
 public:
  explicit Parser(std::vector<AddedType> added = {});

  // Parses one line (surrounding white space is ignored). The sentence's views point into line.
  // The error's message begins with "nmea: " and names the first failing check.
  navtap::Result<Sentence> parse(std::string_view line) const;

 private:
  std::vector<AddedType> added_;
  mutable std::mutex mutex_;  // held for each parse
};

// The parser the program uses: one per process, configured on first use with MTK001 added.
const Parser& processParser();

}  // namespace navtap::nmea
