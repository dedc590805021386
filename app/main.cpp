// navtap: shows what an NMEA 0183 talker sends over a serial line.
//
// Start-up: read the command line, write the opening line, open the port, then run the reading
// loop until the stream ends (status 0) or something fails (fatal report, status 1).
#include <string>
#include <string_view>
#include <vector>

#include "app/arguments.h"
#include "app/console.h"
#include "app/fatal.h"
#include "app/options.h"
#include "app/port_source.h"
#include "app/process.h"
#include "app/reading_loop.h"
#include "serial/port.h"

namespace {

void writeUsage() {
  app::writeOut(app::kUsageLine);
  app::writeErr(app::optionListing());
}

}  // namespace

int main(int argc, char** argv) {
  app::prepareProcess();

  const std::vector<std::string> arguments = app::commandLineArguments(argc, argv);
  const std::vector<std::string_view> args(arguments.begin(), arguments.end());
  app::CommandLine commandLine = app::readCommandLine(args);
  switch (commandLine.outcome) {
    case app::CommandLine::Outcome::help:
      writeUsage();
      return 0;
    case app::CommandLine::Outcome::optionError:
      app::writeErr(commandLine.errorLine);
      writeUsage();
      return 2;
    case app::CommandLine::Outcome::missingPort:
      app::writeOut(app::kMissingPortLine);
      return 1;
    case app::CommandLine::Outcome::run:
      break;
  }

  serial::Settings settings;
  settings.deviceName = commandLine.port;
  settings.baudRate = commandLine.baudRate;

  app::writeOut("opening port " + settings.deviceName + ", baud " +
                std::to_string(settings.baudRate) + "\n");
  auto port = serial::Port::open(settings);
  if (!port) app::fatal(port.error().message);

  app::PortSource source(*port);
  if (auto e = app::runReadingLoop(source)) app::fatal(e->message);
  return 0;
}
