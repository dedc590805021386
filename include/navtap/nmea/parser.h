// The sentence parser: any line in, a decoded sentence or the message of its first fault out.
//
// A Parser is a plain value: it holds only its table of added types, which nothing changes after
// construction, so parse() keeps no state from one line to the next and one Parser may be used
// from any number of threads at once. Make one where it is needed, or share one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"
#include "navtap/result.h"

namespace navtap::nmea {

// Reads a sentence's data fields into its decoded value. Errors go into the reader.
using Decoder = std::function<Decoded(FieldReader&, const Sentence&)>;

// A data type that a program adds to the built-in ones.
//
// What an added type can do:
// - claim a data type by its exact text (MTK001, or a built-in one such as GGA, which it then
//   replaces): it is looked up before the built-in types, after either start character ($ or !)
//   and whatever the talker;
// - read the data fields through the FieldReader with the same typed reads, descriptions and
//   first-error rule as the built-in decoders, or through a parse function of its own
//   (FieldReader::convert), and fail with a field error (failField) or a whole message (fail);
// - return any record of Decoded, or std::monostate and leave the fields to its caller, who finds
//   them in Sentence::fields.
// What it cannot do:
// - change how a line is trimmed, how its tag block, start character, address field and checksum
//   are checked, or the messages of those checks: they have run before the decoder is called;
// - add a record type of its own to Decoded, which is a closed set;
// - choose by talker or start character, or keep anything from one line to the next: the parser
//   may be shared between threads, so decode must be safe to call concurrently;
// - keep the views of the sentence beyond the line they point into.
struct AddedType {
  std::string type;
  Decoder decode;
};

class Parser {
 public:
  // The built-in types, and the added ones in front of them (the first match wins).
  explicit Parser(std::vector<AddedType> added = {});

  // Parses one line (surrounding white space is ignored). The sentence's views point into line.
  // The error's message begins with "nmea: " and names the first failing check. Reentrant.
  navtap::Result<Sentence> parse(std::string_view line) const;

 private:
  std::vector<AddedType> added_;
};

// MediaTek's PMTK001 acknowledgement of a command: the record Mtk001, both fields optional
// integers. It is not built in; a program that talks to a MediaTek receiver adds it:
//   Parser parser({AddedType{"MTK001", decodeMtk001}});
Decoded decodeMtk001(FieldReader& fields, const Sentence& sentence);

}  // namespace navtap::nmea
