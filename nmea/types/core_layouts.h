// The field table of MediaTek's PMTK001 acknowledgement, the type that navtap adds to the
// built-in ones (mtk001() in navtap/nmea/parser.h). The query, the other sentence-level type,
// needs code of its own (core_decoders.cpp).
#pragma once

#include "nmea/types/layout.h"

namespace navtap::nmea::layout {

// One row a line, as the field diagrams above them read.
// clang-format off

// $PMTK001,cmd,flag: an empty field is an absent value.
//          1   2
inline constexpr auto kMtk001 = fields<Mtk001>(
    integer(1, "command", &Mtk001::command),
    integer(2, "flag", &Mtk001::flag)
);

// clang-format on

}  // namespace navtap::nmea::layout
