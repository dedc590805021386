// The feeder's yardstick in the end-to-end benchmark: a reader of the port that only reads, with
// navtap's buffer size, and writes nothing. Its throughput on the pty is what the feeder and the
// pty can deliver at most; a reader that is to set the pace of its run must be slower than that.
//
//   pty_drain DEVICE
//
// Ends with status 1 when a read fails or gives nothing, as navtap ends on a closed port.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pty_drain DEVICE\n");
    return 2;
  }
  int fd = ::open(argv[1], O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::vector<char> buffer(65536);
  while (::read(fd, buffer.data(), buffer.size()) > 0) {
  }
  std::perror("read");
  return 1;
}
