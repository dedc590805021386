// The fatal report: the one way every failure after start-up ends the program.
#pragma once

#include <string>
#include <string_view>

#include "platform/process.h"

namespace navtap::app {

// "2024/03/05 09:07:02 " and the message, with a line break unless it ends with one.
std::string fatalLine(const navtap::platform::LocalTime& when, std::string_view message);

// Writes the fatal line for the current local time to standard error in one write, then ends
// the process at once with status 1, closing and flushing nothing.
[[noreturn]] void fatal(std::string_view message);

}  // namespace navtap::app
