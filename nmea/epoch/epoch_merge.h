// How one sentence's record goes into an epoch: each value offered to its slot, kept or not by
// the slot's order of preference, and marked when sentences disagree. The time and the GSA and
// GSV sentences, which the boundaries and the sky depend on, are the assembler's own.
#pragma once

#include <optional>

#include "navtap/nmea/epoch.h"
#include "navtap/nmea/records.h"

namespace navtap::nmea {

void mergeGga(Epoch& e, const Gga& v);
void mergeGns(Epoch& e, const Gns& v);
void mergeRmc(Epoch& e, const Rmc& v);
void mergeGll(Epoch& e, const Gll& v);
void mergeVtg(Epoch& e, const Vtg& v);
void mergeZda(Epoch& e, const Zda& v);
// GSA's fix type and DOPs; its satellites are the assembler's.
void mergeGsaValues(Epoch& e, const Gsa& v);
// The time a sentence gave, when `same` says it is the epoch's: kept by preference, never a
// dispute.
void offerTime(Epoch& e, const Time& time, Source from);

// Empties every value that `source` gave, and its disagreements: what a sentence of the cut tail
// of an earlier cycle said, when the epoch's own sentence of that address comes.
void forgetSource(Epoch& e, Source source);

}  // namespace navtap::nmea
