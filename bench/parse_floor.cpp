// The contract floor with the parse: bench/floor_loop.h's loop, each line parsed as navtap
// parses it and the result dropped. That is the least a reader can do that makes navtap's
// writes and its parse; what navtap spends beyond it is its own reading loop, echo and reports.
//
//   parse_floor DEVICE
//
// Ends with status 1 when a read fails or gives nothing, and with status 2 at a line that does
// not parse.
#include <cstdio>
#include <string_view>

#include "app/reading_loop.h"
#include "bench/device_argument.h"
#include "bench/floor_loop.h"

int main(int argc, char** argv) {
  const auto& parser = navtap::app::processParser();
  int fd = bench::openDeviceArgument(argc, argv, "parse_floor");
  return bench::floorLoop(fd, [&parser](std::string_view line) {
    if (parser.parse(line)) return true;
    std::fprintf(stderr, "parse_floor: a line did not parse\n");
    return false;
  });
}
