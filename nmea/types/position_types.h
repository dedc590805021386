// RMC's decode and write: its table (position_layouts.h) with the variation's sign, which the
// line carries in the direction letter. GGA and GLL are their tables alone.
#pragma once

#include <string>
#include <string_view>

#include "navtap/nmea/field_reader.h"
#include "navtap/nmea/sentence.h"
#include "navtap/nmea/writer.h"
#include "navtap/result.h"

namespace navtap::nmea {

void decodeRmc(FieldReader& fields, const Sentence& sentence, Decoded& out);
navtap::Result<void> writeRmcRecord(std::string& out, char start, std::string_view address,
                                    const Decoded& record, WriteOptions options);

}  // namespace navtap::nmea
