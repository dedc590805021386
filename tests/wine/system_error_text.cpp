// Prints the system's message for each Windows error code given, one line each, as navtap.exe
// shows it in a fatal report. The tests that drive navtap.exe under Wine take their expected
// texts from it, run under the same prefix, instead of writing Wine's or Windows' texts out.
//   system_error_text CODE...
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/system_error.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: system_error_text CODE...\n", stderr);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    unsigned long code = std::strtoul(argv[i], &end, 0);
    if (end == argv[i] || *end != '\0') {
      std::fprintf(stderr, "system_error_text: not a number: %s\n", argv[i]);
      return 2;
    }
    // navtap's own writer: the bytes unchanged into a pipe, where the C runtime's text mode
    // would turn each LF into CR LF.
    navtap::platform::writeOut(navtap::platform::systemErrorText(static_cast<long>(code)) + "\n");
  }
  return 0;
}
