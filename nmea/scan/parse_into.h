// The stream reader's own form of Parser::parse: the same checks, decoders and results, into a
// sentence the reader holds, with the reader's spare records lent to the decoders (see
// nmea/stream/record_stash.h), so that a record's vectors keep their capacity across lines.
#pragma once

#include <string_view>

#include "navtap/nmea/parser.h"
#include "navtap/nmea/sentence.h"
#include "navtap/result.h"
#include "nmea/stream/record_stash.h"

namespace navtap::nmea::detail {

// Parses line into s, a sentence made fresh for it (Sentence()), as parser.parse(line) would:
// success, or the error that parse would give. Before a built-in type's decoder runs, the stash
// lends the spare record of that type to s.value.
navtap::Result<void> parseInto(const Parser& parser, std::string_view line, Sentence& s,
                               RecordStash& stash);

}  // namespace navtap::nmea::detail
