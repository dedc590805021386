// The sentences of one epoch, as a receiver writes them: fields in NMEA 0183's fixed forms, the
// checksum as two upper-case hexadecimal digits, CR LF at the end. The library's record writers
// build them.
//
// Two dialects: a GPS-only receiver writes NMEA 3.01 with the GP talker; a multi-system one
// writes NMEA 4.10, with the GN talker on what combines all systems (GGA, GSA, RMC, VTG, GLL,
// ZDA, GNS), each system's own talker on its GSV group, and the 4.10 fields: the system of each
// GSA, the signal of each GSV, the navigational status of RMC and GNS.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/sim/receiver.h"

namespace navtap::sim {

enum class Dialect { kGpsOnly, kMultiSystem };

// The systems a receiver of the dialect tracks, in the order its sentences list them.
std::vector<System> systemsOf(Dialect d);

std::string gga(const Epoch& e, Dialect d);
// One GSA per system (multi-system), or one.
std::vector<std::string> gsa(const Epoch& e, Dialect d);
// Every system's GSV group: ceil(n / 4) sentences for n satellites in view, at least one.
std::vector<std::string> gsv(const Epoch& e, Dialect d);
std::string rmc(const Epoch& e, Dialect d);
std::string vtg(const Epoch& e, Dialect d);
std::string gll(const Epoch& e, Dialect d);
std::string zda(const Epoch& e, Dialect d);
std::string gns(const Epoch& e, Dialect d);
// A TXT message of one or more sentences, text identifier 02 (notice).
std::vector<std::string> txt(const std::vector<std::string>& texts, Dialect d);

}  // namespace navtap::sim
