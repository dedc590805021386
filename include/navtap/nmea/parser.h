// The sentence parser: any line in, a decoded sentence or the message of its first fault out.
//
// A Parser is a plain value: it holds only its table of added types, which nothing changes after
// construction, so parse() keeps no state from one line to the next and one Parser may be used
// from any number of threads at once. Make one where it is needed, or share one.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"
#include "navtap/result.h"

namespace navtap::nmea {

// Reads a sentence's data fields into its decoded value. Errors go into the reader.
//
// Every decoder is called in one form, the built-in types' own: the record is made in out, which
// is the sentence's value, so it is built where it stays. A decoder may be written in that form,
//   void decode(FieldReader& fields, const Sentence& sentence, Decoded& out);
// or return its record, which is then moved into out:
//   Decoded decode(FieldReader& fields, const Sentence& sentence);
class Decoder {
 public:
  template <class F>
  requires std::invocable<const F&, FieldReader&, const Sentence&, Decoded&> Decoder(F decode)
      : decode_(std::move(decode)) {}

  template <class F>
  requires(!std::invocable<const F&, FieldReader&, const Sentence&, Decoded&> &&
           std::is_invocable_r_v<Decoded, const F&, FieldReader&, const Sentence&>)
      Decoder(F decode)
      : decode_([decode = std::move(decode)](FieldReader& fields, const Sentence& sentence,
                                             Decoded& out) { out = decode(fields, sentence); }) {}

  void operator()(FieldReader& fields, const Sentence& sentence, Decoded& out) const {
    decode_(fields, sentence, out);
  }

 private:
  std::function<void(FieldReader&, const Sentence&, Decoded&)> decode_;
};

// A data type that a program adds to the built-in ones.
//
// What an added type can do:
// - claim a data type by its exact text (MTK001, or a built-in one such as GGA, which it then
//   replaces): it is looked up before the built-in types, after either start character ($ or !)
//   and whatever the talker;
// - read the data fields through the FieldReader with the same typed reads, descriptions and
//   first-error rule as the built-in decoders, or through a parse function of its own
//   (FieldReader::convert), and fail with a field error (failField) or an error of its own
//   (fail);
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
  // The error's message begins with "nmea: " and names the first failing check; its kind and
  // details (navtap/error.h) say the same for a program to read. Reentrant.
  navtap::Result<Sentence> parse(std::string_view line) const;

 private:
  std::vector<AddedType> added_;
};

// MediaTek's PMTK001 acknowledgement of a command: the record Mtk001, both fields optional
// integers. It is not built in (a plain Parser refuses PMTK001); a program that talks to a
// MediaTek receiver adds it:
//   Parser parser({mtk001()});
AddedType mtk001();

// MTK001's decoder in the returning form, for programs that build the AddedType themselves:
//   Parser parser({AddedType{"MTK001", decodeMtk001}});
// mtk001() gives the same type in the in-place form.
Decoded decodeMtk001(FieldReader& fields, const Sentence& sentence);

// The parser exactly as navtap itself configures it: the built-in types and MTK001.
Parser navtapParser();

}  // namespace navtap::nmea
