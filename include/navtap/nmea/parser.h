// The sentence parser: any line in, a decoded sentence or the message of its first fault out.
//
// A Parser is a plain value: it holds only its table of added types, which nothing changes after
// construction, so parse() keeps no state from one line to the next and one Parser may be used
// from any number of threads at once. Make one where it is needed, or share one.
//
// Beyond a checked sentence of a known type, a Parser accepts only what its ParserOptions turn on
// (all off by default and in navtapParser()): a sentence without a checksum, a type no table
// knows, and a trailer after the checksum. Some AIS receivers (the US Coast Guard's feed among
// them) write comma fields of their own after the checksum:
//   !AIVDM,1,1,,B,:6TMCD1GOS60,0*5B,s36310,d-081,T59.01777335
// With trailerAfterChecksum on, such a line is checked and decoded as the sentence up to its two
// checksum digits, and the rest is kept as text in Sentence::trailer.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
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
// - be told from the built-in type it stands in for by its index (see the type indices below),
//   while its sentences carry the same text in Sentence::type.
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

// Type indices: Sentence::typeIndex tells a sentence's type by one number, the same for every
// sentence of the type that one Parser gives.
// - A built-in type's index is its record's index in Decoded: recordIndex<Gga> for GGA.
// - The added types come after all of those: the i-th of a Parser's list has index
//   kFirstAddedTypeIndex + i. An added type that stands in for a built-in one (GGA) has its own
//   index, and keeps the text (Sentence::type) it shares with the built-in type.
// - kUntypedIndex, std::monostate's place, which no type takes, is kept for a sentence that has
//   no type of its own (an unknown type kept as fields only).
template <class Record>
inline constexpr std::uint32_t recordIndex = [] {
  return []<class... Records>(std::variant<Records...>*) {
    static_assert((std::is_same_v<Record, Records> + ...) == 1, "a record of Decoded");
    constexpr bool matches[] = {std::is_same_v<Record, Records>...};
    std::uint32_t index = 0;
    while (index < sizeof...(Records) && !matches[index]) ++index;
    return index;
  }(static_cast<Decoded*>(nullptr));
}();
inline constexpr std::uint32_t kUntypedIndex = recordIndex<std::monostate>;
inline constexpr std::uint32_t kFirstAddedTypeIndex = std::variant_size_v<Decoded>;

// What a parser accepts beyond a checked sentence of a known type. All are off in navtap's own
// configuration, and with all off every line is refused exactly as before, with the same kind and
// message.
struct ParserOptions {
  // A sentence with no '*' at all is accepted, its fields running to the end of the line, and
  // flagged: Sentence::hasChecksum is false. A '*' with no digits after it is still refused.
  bool checksumOptional = false;
  // A sentence of a type that no table knows is accepted, its record Unknown and its fields as
  // received, instead of refused (kUnsupportedType); its typeIndex is kUntypedIndex.
  bool keepUnknownTypes = false;
  // A comma right after the checksum's two digits (*5B,s36310,d-081) starts a trailer: the
  // checksum is checked without it, the fields and the record are the sentence's up to the
  // digits, Sentence::raw ends at them, and Sentence::trailer holds the text after that comma to
  // the end of the line (empty for "*5B," with nothing after). Anything else after the two
  // digits, or a trailer after digits that do not match, is refused as a checksum mismatch; the
  // message then names only the two digits. A backslash in the trailer is taken for a tag block's.
  bool trailerAfterChecksum = false;
};

namespace detail {
class RecordStash;
}

class Parser {
 public:
  // The built-in types, and the added ones in front of them (the first match wins).
  //   Parser parser({}, {.checksumOptional = true, .keepUnknownTypes = true});
  explicit Parser(std::vector<AddedType> added = {}, ParserOptions options = {});

  const ParserOptions& options() const { return options_; }

  // Parses one line (surrounding white space is ignored). The sentence's views point into line.
  // The error's message begins with "nmea: " and names the first failing check; its kind and
  // details (navtap/error.h) say the same for a program to read. Reentrant.
  navtap::Result<Sentence> parse(std::string_view line) const;

 private:
  // The stream reader's parse: Parser::parse's checks, decoders and results, with the reader's
  // kept record of a type lent to the type's decoder, so that its vectors keep their capacity.
  friend class Reader;
  navtap::Result<Sentence> parseLending(std::string_view line, detail::RecordStash& stash) const;

  std::vector<AddedType> added_;
  ParserOptions options_;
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
