// The contract floor of the end-to-end benchmark: the least a reader of the port can do and
// still make the writes navtap's output requires. It reads the device with plain blocking reads,
// cuts lines, writes each one with its LF in one write(2), and after each GGA, GLL or RMC line
// one report line of typical length in another. No parsing, no checks, no copies: the CR before
// an LF is overwritten with the LF, so the echo is written straight from the read buffer.
//
//   contract_floor DEVICE
//
// Ends with status 1 when a read fails or gives nothing, as navtap ends on a closed port.
//
// Built a second time as parse_floor (NAVTAP_FLOOR_PARSES): the same, and each line parsed as
// navtap parses it, the result dropped. That is the least a reader can do that makes navtap's
// writes and its parse; what navtap spends beyond it is its own reading loop, echo and reports.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "bench/device_argument.h"
#ifdef NAVTAP_FLOOR_PARSES
#include "app/reading_loop.h"
#endif

namespace {

constexpr std::string_view kGgaReport =
    "--> GGA Coordinates: (48.1173, 11.516667) 9 satellites, 0.79 HDOP\n";
constexpr std::string_view kGllReport = "--> GLL Coordinates: (48.1173, 11.516667)\n";
constexpr std::string_view kRmcReport =
    "--> RMC Coordinates: (48.1173, 11.516667) 12.345 knots, 84.43 bearing\n";

void put(std::string_view text) { (void)!::write(STDOUT_FILENO, text.data(), text.size()); }

// The report that follows line, if its data type has one: "$--GGA,...".
std::string_view reportFor(std::string_view line) {
  if (line.size() < 7 || line[6] != ',') return {};
  std::string_view type = line.substr(3, 3);
  if (type == "GGA") return kGgaReport;
  if (type == "GLL") return kGllReport;
  if (type == "RMC") return kRmcReport;
  return {};
}

}  // namespace

int main(int argc, char** argv) {
#ifdef NAVTAP_FLOOR_PARSES
  const auto& parser = navtap::app::processParser();
  int fd = bench::openDeviceArgument(argc, argv, "parse_floor");
#else
  int fd = bench::openDeviceArgument(argc, argv, "contract_floor");
#endif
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
#ifdef NAVTAP_FLOOR_PARSES
      if (!parser.parse(std::string_view(p, static_cast<std::size_t>(stop - p)))) {
        std::fprintf(stderr, "parse_floor: a line did not parse\n");
        return 2;
      }
#endif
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
