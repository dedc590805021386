// The contract floor of the end-to-end benchmark: bench/floor_loop.h's loop and nothing else.
//
//   contract_floor DEVICE
//
// Ends with status 1 when a read fails or gives nothing, as navtap ends on a closed port.
#include <string_view>

#include "bench/device_argument.h"
#include "bench/floor_loop.h"

int main(int argc, char** argv) {
  int fd = bench::openDeviceArgument(argc, argv, "contract_floor");
  return bench::floorLoop(fd, [](std::string_view) { return true; });
}
