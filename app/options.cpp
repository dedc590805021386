#include "app/options.h"

#include <utility>

#include "app/integer_value.h"
#include "base/quote.h"

namespace navtap::app {
namespace {

// The option table holds one integer option; its entry is kept in the general shape so that
// the listing is built the same way any entry would be.
struct OptionEntry {
  std::string_view name;
  std::string_view typeWord;
  std::string_view usage;
  std::string_view defaultText;
  std::string_view zeroText;  // text of the type's zero value; the default is noted if it differs
};

constexpr OptionEntry kBaudRateOption{"b", "int", "Baud rate (default 4800)", "4800", "0"};

std::string listingEntry(const OptionEntry& o) {
  std::string entry = "  -";
  entry += o.name;
  if (!o.typeWord.empty()) {
    entry += ' ';
    entry += o.typeWord;
  }
  // A one-letter option without a type word keeps its usage on the same line; otherwise the
  // usage goes on the next one, behind four spaces and a tab.
  constexpr std::string_view kIndent = "\n    \t";
  entry += entry.size() <= 4 ? std::string_view("\t") : kIndent;
  for (char c : o.usage) {
    if (c == '\n') {
      entry += kIndent;
    } else {
      entry += c;
    }
  }
  if (o.defaultText != o.zeroText) {
    entry += " (default ";
    entry += o.defaultText;
    entry += ')';
  }
  entry += '\n';
  return entry;
}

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

    if (name != kBaudRateOption.name) {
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

std::string optionListing() { return listingEntry(kBaudRateOption); }

}  // namespace navtap::app
