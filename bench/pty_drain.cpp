// The feeder's yardstick in the end-to-end benchmark: a reader of the port that only reads, with
// navtap's buffer size, and writes nothing. Its throughput on the pty is what the feeder and the
// pty can deliver at most; a reader that is to set the pace of its run must be slower than that.
//
//   pty_drain DEVICE
//
// Ends with status 1 when a read fails or gives nothing, as navtap ends on a closed port.
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "bench/device_argument.h"

int main(int argc, char** argv) {
  int fd = bench::openDeviceArgument(argc, argv, "pty_drain");
  std::vector<char> buffer(65536);
  while (::read(fd, buffer.data(), buffer.size()) > 0) {
  }
  std::perror("read");
  return 1;
}
