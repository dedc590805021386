#include "app/options.h"

#include <string>
#include <utility>

#include "app/integer_value.h"
#include "base/quote.h"

namespace navtap::app {
namespace {

constexpr std::string_view kBaudRateName = "b";

CommandLine optionError(std::string message) {
  CommandLine c;
  c.outcome = CommandLine::Outcome::kOptionError;
  c.errorLine = std::move(message);
  c.errorLine += '\n';
  return c;
}

}  // namespace

CommandLine readCommandLine(std::span<const std::string_view> args) {
  std::int64_t baudRate = kDefaultBaudRate;
  std::size_t i = 0;
  while (i < args.size()) {
    std::string_view arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') break;
    if (arg == "--") {
      ++i;
      break;
    }
    std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
    if (name.empty() || name[0] == '-' || name[0] == '=') {
      return optionError("bad flag syntax: " + std::string(arg));
    }
    ++i;

    // An equals sign as the name's first character was refused above, so a value given this
    // way always follows a name of at least one character.
    bool hasValue = false;
    std::string_view value;
    if (auto eq = name.find('='); eq != std::string_view::npos) {
      hasValue = true;
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }

    if (name != kBaudRateName) {
      if (name == "h" || name == "help") {
        CommandLine c;
        c.outcome = CommandLine::Outcome::kHelp;
        return c;
      }
      return optionError("flag provided but not defined: -" + std::string(name));
    }
    if (!hasValue) {
      if (i == args.size()) return optionError("flag needs an argument: -" + std::string(name));
      value = args[i++];
    }
    auto parsed = parseIntegerValue(value);
    if (!parsed) {
      return optionError("invalid value " +
                         navtap::base::quote(value, navtap::base::QuoteForm::kText) +
                         " for flag -" + std::string(name) + ": " + parsed.error().message);
    }
    baudRate = *parsed;
  }

  CommandLine c;
  c.baudRate = baudRate;
  if (i < args.size()) c.port = std::string(args[i]);
  c.outcome = c.port.empty() ? CommandLine::Outcome::kMissingPort : CommandLine::Outcome::kRun;
  return c;
}

std::string optionListing() {
  // The usage text names the default, and the listing adds a default note because the default
  // differs from the integer zero: so the words come twice.
  const std::string defaultText = std::to_string(kDefaultBaudRate);
  return "  -b int\n    \tBaud rate (default " + defaultText + ") (default " + defaultText + ")\n";
}

}  // namespace navtap::app
