/*
 * Turns the argument list into an Options value and builds the --help text. One pass over the
 * arguments checks each value by itself as it is read; rules that join several options wait until
 * the pass is over, so that the order of the options does not matter. The first problem found ends
 * the parse with a one-line error, and no partly filled Options gets out. What depends on the
 * capture file or on the sentences sent at a baud rate is left to the caller, which has those at
 * hand.
 */
#include "tools/sim/options.h"

#include <cmath>

#include "tools/sim/number_text.h"
#include "tools/sim/sentence_set.h"
#include "tools/sim/utc.h"

namespace navtap::sim {
namespace {

// Below 2^32 (4,294,967,296), so a rate that passes this bound also fits an unsigned 32-bit field.
constexpr std::int64_t kMaxBaud = 1'000'000'000;

// Takes the option's name without its dashes: bad("baud", "0", want) gives "--baud '0': " and then
// want.
navtap::Error bad(std::string_view option, std::string_view value, const std::string& want) {
  return navtap::Error{"--" + std::string(option) + " '" + std::string(value) + "': " + want};
}

// LAT,LON in decimal degrees.
bool startPoint(std::string_view text, double& latitude, double& longitude) {
  // The first comma splits the text, so a second one ends up in the longitude and fails there:
  // "48.1,11.5,3" leaves "11.5,3", which is not one whole number.
  auto comma = text.find(',');
  // std::from_chars also reads "nan" and "inf"; both fail the range tests, since a comparison with
  // NaN is false. The outputs may already be written when this returns false, so the caller must
  // not use them then.
  return comma != std::string_view::npos && numberOf(text.substr(0, comma), latitude) &&
         numberOf(text.substr(comma + 1), longitude) && std::fabs(latitude) <= 90 &&
         std::fabs(longitude) <= 180;
}

}  // namespace

navtap::Result<Options> parseOptions(const std::vector<std::string_view>& args) {
  Options o;
  bool simulationOnly = false;  // an option that the simulated receiver alone takes was given
  // Holds the last such option given, for the message: with "--seed 1 --speed 2 --replay f" the
  // error names --speed.
  std::string simulationOption;
  bool replayOnly = false;
  std::string replayOption;

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "-h" || arg == "--help") {
      o.help = true;
      continue;
    }
    // The size test turns away a bare "--", which has no special meaning here.
    if (!arg.starts_with("--") || arg.size() == 2) {
      return navtap::Error{"unexpected argument '" + std::string(arg) + "'"};
    }
    std::string_view name = arg.substr(2);
    std::optional<std::string_view> inline_;
    // Only the first "=" splits, so a value may contain more of them: "--replay=a=b.nmea" gives
    // the name "replay" and the value "a=b.nmea".
    if (auto eq = name.find('='); eq != std::string_view::npos) {
      inline_ = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // Handled before a value is looked for; further down, --loop would swallow the argument after
    // it.
    if (name == "loop") {
      if (inline_) return navtap::Error{"--loop takes no value"};
      o.loop = true;
      replayOnly = true;
      replayOption = "--loop";
      continue;
    }
    std::string_view value;
    if (inline_) {
      // An empty value after "=" still counts as given: "--baud=" does not reach for the next
      // argument, and fails below as not a number.
      value = *inline_;
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, so that a southern latitude works:
      // "--start -33.9,18.4". The increment keeps the loop from reading it again as an option.
      value = args[++i];
    } else if (name == "baud" || name == "start" || name == "start-time" || name == "seed" ||
               name == "speed" || name == "epochs" || name == "replay" ||
               name == "lines-per-second" || name == "fault") {
      // Only names that take a value get this message. An unknown name at the end of the arguments
      // goes on with an empty value and is reported as unknown below.
      return navtap::Error{"--" + std::string(name) + " needs a value"};
    }

    auto forSimulation = [&] {
      simulationOnly = true;
      simulationOption = "--" + std::string(name);
    };
    if (name == "baud") {
      // The kernel keeps a line's rate in 32 bits; no serial line comes near this bound.
      if (!numberOf(value, o.baud) || o.baud < 1 || o.baud > kMaxBaud) {
        return bad(name, value,
                   "the baud rate must be a whole number from 1 to " + std::to_string(kMaxBaud));
      }
    } else if (name == "start") {
      if (!startPoint(value, o.latitude, o.longitude)) {
        return bad(name, value, "want LAT,LON in decimal degrees, such as 48.1173,11.5167");
      }
      forSimulation();
    } else if (name == "start-time") {
      auto t = parseUtc(value);
      if (!t) return navtap::Error{"--start-time " + t.error().message};
      o.startUtc = *t;
      forSimulation();
    } else if (name == "seed") {
      std::uint64_t seed = 0;
      // The type is unsigned, so std::from_chars refuses a minus sign, and a number above 2^64 - 1
      // fails as out of range.
      if (!numberOf(value, seed)) return bad(name, value, "the seed must be a whole number");
      o.seed = seed;
      forSimulation();
    } else if (name == "speed") {
      // The finite test is needed besides the last one: "nan" and "inf" parse as numbers, and
      // neither is <= 0.
      if (!numberOf(value, o.speed) || !std::isfinite(o.speed) || o.speed <= 0) {
        return bad(name, value, "the speed must be a number of epochs a second, above 0");
      }
      forSimulation();
    } else if (name == "epochs") {
      // An explicit 0 is refused because 0 in Options means that no limit was given.
      if (!numberOf(value, o.epochs) || o.epochs < 1) {
        return bad(name, value, "the number of epochs must be a whole number from 1");
      }
      forSimulation();
    } else if (name == "replay") {
      if (value.empty()) return bad(name, value, "name a capture file");
      // Sets neither flag, as --baud does not either: a replay is recognized later by this name
      // not being empty.
      o.replay = value;
    } else if (name == "lines-per-second") {
      // Here too 0 is kept for "not given", which plays the lines back to back.
      if (!numberOf(value, o.linesPerSecond) || !std::isfinite(o.linesPerSecond) ||
          o.linesPerSecond <= 0) {
        return bad(name, value, "the rate must be a number of lines a second, above 0");
      }
      replayOnly = true;
      replayOption = "--lines-per-second";
    } else if (name == "fault") {
      auto f = parseFault(value);
      if (!f) return f.error();
      // The order of the command line is kept; the player relies on it for faults of the same kind
      // on one line.
      o.faults.push_back(*f);
    } else {
      return navtap::Error{"unknown option '--" + std::string(name) + "'"};
    }
  }
  // Help comes before the checks of combinations, so "--loop --help" without --replay still shows
  // the text. A bad value anywhere in the arguments has already ended the parse by now.
  if (o.help) return o;
  if (!o.replay.empty() && simulationOnly) {
    return navtap::Error{simulationOption + " is for the simulated receiver, not --replay"};
  }
  if (o.replay.empty() && replayOnly) return navtap::Error{replayOption + " goes with --replay"};
  // A fault whose line is 0 is placed at an epoch. Line numbers are not checked against the
  // capture here, since the file has not been read yet.
  for (const Fault& f : o.faults) {
    if (!o.replay.empty() && f.at.line == 0) {
      return navtap::Error{"--fault " + f.text +
                           ": a replay has no epochs; place the fault at a line"};
    }
    // Epoch 0, the banner, always passes: with --epochs 5, e0 to e5 are accepted and e6 is an
    // error. Without a limit there is nothing to compare with.
    if (o.epochs > 0 && f.at.line == 0 && f.at.epoch > o.epochs) {
      return navtap::Error{"--fault " + f.text + ": there are only " + std::to_string(o.epochs) +
                           " epochs"};
    }
  }
  return o;
}

std::string helpText() {
  // The defaults quoted in this text (4800, 48.1173,11.516667, speed 1) repeat the initializers in
  // Options by hand, so change both together. The table of sentence sets comes from setsByBaud()
  // at each call.
  return R"(usage: navtap-sim [options]

A simulated GNSS receiver on a new pseudo-terminal, for trying and testing programs that read
NMEA 0183 (navtap, say) without a receiver. It prints the device's path on standard error, waits
until a program opens it, and then sends what a receiver sends, paced as a serial line at the
baud rate delivers it (10 bits a byte), until it is stopped (Ctrl+C, SIGTERM) or --epochs have
passed. The pseudo-terminal is raw before the first byte. Standard error carries the path and
errors only; the stream goes to the pseudo-terminal alone.

  --baud N            the line's rate in bits a second (default 4800)
  --start LAT,LON     where the track starts, decimal degrees (default 48.1173,11.516667)
  --start-time TIME   UTC of the first epoch, YYYY-MM-DDTHH:MM:SSZ (default: now)
  --seed N            seed of the track and the sky (default: a new one each run); with
                      --start-time, two runs send the same bytes
  --speed N           epochs per wall-clock second (default 1); the bytes keep to --baud, and
                      an epoch that cannot start before the next one is due is dropped
  --epochs N          stop after N epochs: wait until the reader has every byte, then close
  --replay FILE       play FILE instead, line by line, each exactly as it is in the file
  --lines-per-second N  with --replay: N lines a second (default: back to back at --baud)
  --loop              with --replay: start again at the end, until stopped
  --fault FAULT       a fault, at a line of the stream (repeatable; below)
  -h, --help          this text

The receiver: a banner of TXT sentences at power-up, then one epoch a second: a few without a
fix (empty position fields, status V, quality 0), then a fix along a track that drives, turns
and now and then stops, with satellites that rise and set on their orbits and signals that vary. A
receiver sends no more in a second than its line carries, so the sentences depend on --baud:
the longest possible epoch of a set must fit in one second of the line.

)" + setsByBaud() +
         R"(
  GPS only: NMEA 3.01, talker GP. Multi-system: NMEA 4.10, talker GN for the combined
  sentences (GGA, GSA, RMC, VTG, GLL, ZDA, GNS), GP GL GA BD for each system's GSV group,
  one GSA per system. Every sentence is at most 82 characters with its CR LF.

Faults, --fault KIND[:VALUE]@WHERE. WHERE is N, the N-th line sent (from 1; a --loop counts on),
eN, the first line of epoch N (e0 is the banner), or eN/TYPE, epoch N's first sentence of a data
type (GSV) or address (GLGSV). A fault that cannot be made where asked is an error (exit status
1 at the end).
  checksum            the checksum one more than the right one
  cut[:N]             the line cut after N bytes (default: half), then its CR LF
  long[:N]            the line N bytes long before its CR LF (default 65536), zeros in front of
                      its last field, the checksum kept right
  utf8[:F]            the bytes C3 28 80 FF, not UTF-8, at the end of field F (default: the
                      last), the checksum kept right
  silence:S           S seconds without a byte before the line (epochs due meanwhile are
                      dropped)
  baud:R[:N]          N lines (default 1) sent at R baud: the garbage a reader at --baud makes
                      of them
  close               the far end closes before the line (once the reader has all before it)

Examples:
  navtap-sim                                  a receiver at 4800 baud, until stopped
  navtap-sim --baud 115200 --speed 10 --epochs 600
  navtap-sim --replay capture.nmea --lines-per-second 8 --loop
  navtap-sim --fault checksum@e5/RMC --fault silence:3@e8 --fault close@e12

Exit status: 0 when done, 1 when the pseudo-terminal fails or a fault could not be made, 2 for a
bad option; stopped by a signal, it ends as the signal ends a program.
)";
}

}  // namespace navtap::sim
