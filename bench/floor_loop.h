// The reading loop of the end-to-end benchmark's floors: the least a reader of the port can do
// and still make the writes navtap's output requires. It reads the device with plain blocking
// reads, cuts lines, writes each one with its LF in one write(2), and after each GGA, GLL or RMC
// line one report line of typical length in another. No checks, no copies: the CR before an LF
// is overwritten with the LF, so the echo is written straight from the read buffer.
//
// contract_floor runs it as it is; parse_floor hands each line to the parser first. The hook is
// a template argument: contract_floor's is empty, so its loop is the floor and nothing more.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace bench {

inline constexpr std::string_view kGgaReport =
    "--> GGA Coordinates: (48.1173, 11.516667) 9 satellites, 0.79 HDOP\n";
inline constexpr std::string_view kGllReport = "--> GLL Coordinates: (48.1173, 11.516667)\n";
inline constexpr std::string_view kRmcReport =
    "--> RMC Coordinates: (48.1173, 11.516667) 12.345 knots, 84.43 bearing\n";

inline void put(std::string_view text) { (void)!::write(STDOUT_FILENO, text.data(), text.size()); }

// The report that follows line, if its data type has one: "$--GGA,...".
inline std::string_view reportFor(std::string_view line) {
  if (line.size() < 7 || line[6] != ',') return {};
  std::string_view type = line.substr(3, 3);
  if (type == "GGA") return kGgaReport;
  if (type == "GLL") return kGllReport;
  if (type == "RMC") return kRmcReport;
  return {};
}

// Reads fd until a read fails or gives nothing (status 1, as navtap ends on a closed port).
// Each line, without its line end, goes to beforeEcho first; when that gives false the loop
// ends with status 2.
template <class BeforeEcho>
int floorLoop(int fd, BeforeEcho beforeEcho) {
  std::vector<char> buffer(65536);
  std::size_t held = 0;
  for (;;) {
    ssize_t n = ::read(fd, buffer.data() + held, buffer.size() - held);
    if (n <= 0) {
      std::perror("read");
      return 1;
    }
    char* p = buffer.data();
    char* end = p + held + n;
    while (char* lf = static_cast<char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) {
      char* stop = lf;
      if (stop > p && stop[-1] == '\r') *--stop = '\n';
      if (!beforeEcho(std::string_view(p, static_cast<std::size_t>(stop - p)))) return 2;
      put(std::string_view(p, static_cast<std::size_t>(stop - p + 1)));
      if (auto report = reportFor(std::string_view(p, static_cast<std::size_t>(stop - p)));
          !report.empty()) {
        put(report);
      }
      p = lf + 1;
    }
    held = static_cast<std::size_t>(end - p);
    if (held == buffer.size()) held = 0;  // an endless line: dropped, this is no real reader
    std::memmove(buffer.data(), p, held);
  }
}

}  // namespace bench
