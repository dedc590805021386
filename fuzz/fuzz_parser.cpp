// libFuzzer target: the sentence parser on one line, as the reading loop hands it over (any
// bytes, LF included, though the line scanner never delivers one).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/line_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::checkLine({reinterpret_cast<const char*>(data), size});
  return 0;
}
