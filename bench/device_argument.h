// The device that a pty reader of the end-to-end benchmark reads: its one argument.
#pragma once

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

// Opens the device named by the program's one argument for reading; ends the program with the
// usage line (status 2) or the reason it cannot be opened (status 1) otherwise.
inline int openDeviceArgument(int argc, char** argv, const char* program) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DEVICE\n", program);
    std::exit(2);
  }
  int fd = ::open(argv[1], O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    std::perror(argv[1]);
    std::exit(1);
  }
  return fd;
}

}  // namespace bench
