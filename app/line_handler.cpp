#include "app/line_handler.h"

namespace app {

// Lines are only echoed until the sentence parser is wired in.
std::optional<navtap::Error> handleLine(std::string_view) { return std::nullopt; }

}  // namespace app
