// navtap: shows what an NMEA 0183 talker sends over a serial line.
//
// Start-up: read the command line, write the opening line, open the port, then run the reading
// loop until the stream ends (status 0) or something fails (fatal report, status 1).
#include <string>
#include <string_view>
#include <vector>

#include "app/fatal.h"
#include "app/options.h"
#include "app/port_source.h"
#include "app/reading_loop.h"
#include "platform/arguments.h"
#include "platform/console.h"
#include "platform/process.h"
#include "serial/port.h"

namespace {

void writeUsage() {
  navtap::platform::writeOut(navtap::app::kUsageLine);
  navtap::platform::writeErr(navtap::app::optionListing());
}

}  // namespace

int main(int argc, char** argv) {
  navtap::platform::prepareProcess();

  const std::vector<std::string> arguments = navtap::platform::commandLineArguments(argc, argv);
  const std::vector<std::string_view> args(arguments.begin(), arguments.end());
  navtap::app::CommandLine commandLine = navtap::app::readCommandLine(args);
  switch (commandLine.outcome) {
    case navtap::app::CommandLine::Outcome::kHelp:
      writeUsage();
      return 0;
    case navtap::app::CommandLine::Outcome::kOptionError:
      navtap::platform::writeErr(commandLine.errorLine);
      writeUsage();
      return 2;
    case navtap::app::CommandLine::Outcome::kMissingPort:
      navtap::platform::writeOut(navtap::app::kMissingPortLine);
      return 1;
    case navtap::app::CommandLine::Outcome::kRun:
      break;
  }

  navtap::serial::Settings settings;
  settings.deviceName = commandLine.port;
  settings.baudRate = commandLine.baudRate;

  navtap::platform::writeOut("opening port " + settings.deviceName + ", baud " +
                             std::to_string(settings.baudRate) + "\n");
  auto port = navtap::serial::Port::open(settings);
  if (!port) navtap::app::fatal(port.error().message);

  navtap::app::PortSource source(*port);
  if (auto ran = navtap::app::runReadingLoop(source); !ran) {
    navtap::app::fatal(ran.error().message);
  }
  return 0;
}
