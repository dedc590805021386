// navtap-sim: a simulated GNSS receiver, or a capture played back, on a new pseudo-terminal.
//
// Reads and checks the options, creates the pseudo-terminal and prints its path, waits for a
// reader, makes the source (receiver or replay) and plays it, then waits until the reader has
// every byte and closes the line. Output that cannot be written ends it with status 2.
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output.h"
#include "platform/process.h"
#include "tools/sim/options.h"
#include "tools/sim/pacer.h"
#include "tools/sim/player.h"
#include "tools/sim/pseudo_terminal.h"
#include "tools/sim/replay.h"
#include "tools/sim/sentence_set.h"
#include "tools/sim/simulation.h"
#include "tools/sim/utc.h"

namespace {

using navtap::platform::Stream;

// An error line on standard error. Each one comes before a non-zero status, so one that cannot
// be written needs no status of its own.
void error(const std::string& message) {
  (void)navtap::platform::write(Stream::kErr, "navtap-sim: " + message + "\n");
}

int after(const navtap::Result<void>& written, int status) {
  return navtap::platform::statusAfter("navtap-sim", written, status);
}

int optionError(const std::string& message) {
  error(message + "\n(navtap-sim --help lists the options)");
  return 2;
}

// A fault placed at an epoch of the simulated receiver must name a sentence it sends there.
std::string checkPlace(const navtap::sim::Fault& f, const navtap::sim::SentenceSet& set) {
  if (f.at.line != 0 || f.at.type.empty()) return "";
  std::vector<std::string> lines =
      f.at.epoch == 0 ? navtap::sim::banner(set, 0)
                      : navtap::sim::epochSentences(navtap::sim::widestEpoch(set.dialect), set);
  for (const std::string& line : lines) {
    if (navtap::sim::addressIs(navtap::sim::addressOf(line), f.at.type)) return "";
  }
  return "--fault " + f.text + ": " + (f.at.epoch == 0 ? "the banner" : "an epoch") +
         " at this baud rate has no " + f.at.type + " sentence";
}

}  // namespace

int main(int argc, char** argv) {
  // Before the pseudo-terminal exists: it must not take the number of a stream that is closed.
  navtap::platform::openMissingStandardStreams();
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  auto options = navtap::sim::parseOptions(args);
  if (!options) return optionError(options.error().message);
  if (options->help)
    return after(navtap::platform::write(Stream::kOut, navtap::sim::helpText()), 0);

  // Everything that can be wrong with the options is found before the device exists; the source
  // itself is made once a reader is there, so that "now" is when the receiver starts talking.
  std::function<std::unique_ptr<navtap::sim::Source>()> makeSource;
  if (!options->replay.empty()) {
    auto lines = navtap::sim::readCapture(options->replay);
    if (!lines) return optionError("--replay: " + lines.error().message);
    for (const navtap::sim::Fault& f : options->faults) {
      if (!options->loop && f.at.line > static_cast<std::int64_t>(lines->size())) {
        return optionError("--fault " + f.text + ": " + options->replay + " has only " +
                           std::to_string(lines->size()) + " lines");
      }
    }
    makeSource = [&options, captured = std::move(*lines)]() mutable {
      return std::make_unique<navtap::sim::Replay>(std::move(captured), options->linesPerSecond,
                                                   options->loop);
    };
  } else {
    auto set = navtap::sim::setForBaud(options->baud);
    if (!set) return optionError(set.error().message);
    for (const navtap::sim::Fault& f : options->faults) {
      if (auto why = checkPlace(f, *set); !why.empty()) return optionError(why);
    }
    makeSource = [&options, set = *set]() -> std::unique_ptr<navtap::sim::Source> {
      navtap::sim::ReceiverSettings settings;
      settings.systems = navtap::sim::systemsOf(set.dialect);
      settings.latitude = options->latitude;
      settings.longitude = options->longitude;
      settings.startUtc = options->startUtc.value_or(navtap::sim::utcNow());
      settings.seed = options->seed.value_or(std::random_device{}());
      return std::make_unique<navtap::sim::Simulation>(settings, set, options->speed,
                                                       options->epochs);
    };
  }

  auto device = navtap::sim::PseudoTerminal::create(options->baud);
  if (!device) {
    error(device.error().message);
    return 1;
  }
  // The path alone on its line, so that a script can take it as it is. Without it no reader
  // would ever come.
  if (auto written = navtap::platform::write(Stream::kErr, device->path() + "\n"); !written) {
    return after(written, 2);
  }

  if (auto reader = device->waitForReader(std::nullopt); !reader) {
    error(reader.error().message);
    return 1;
  }
  std::unique_ptr<navtap::sim::Source> source = makeSource();
  navtap::sim::SteadyClock clock;
  navtap::sim::Pacer pacer(clock, *device, options->baud);
  pacer.start();
  navtap::sim::Player player(*source, *device, pacer, options->faults, options->baud, error);
  auto played = player.run();
  if (!played) {
    error(played.error().message);
    return 1;
  }
  // Closing drops what the reader has not taken yet: let it have every byte first.
  device->drain(std::chrono::seconds(30));
  device->close();
  return played->faultMissed ? 1 : 0;
}
