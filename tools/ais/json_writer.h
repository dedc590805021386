// Decoded AIS messages as the JSON lines of gpsd's AIS reports: {"class":"AIS","device":...,
// "type":1,"repeat":0,"mmsi":...,"scaled":true, then the members of the message's type, in
// gpsd's names, order and forms}. Each record type has one table of its members
// (json_writer.cpp); every record of navtap/ais/decode.h has one, which the build checks.
#pragma once

#include <string_view>

#include "navtap/ais/decode.h"
#include "tools/ais/json_buffer.h"
#include "tools/ais/json_forms.h"

namespace navtap::ais_tool {

// Appends message's line to out. device is the input's name ("stdin" for standard input).
// Allocates nothing once out has grown.
void writeMessage(JsonBuffer& out, const navtap::ais::Message& message, std::string_view device,
                  Scale scale);

}  // namespace navtap::ais_tool
