// The conversions of the field kinds that are not templates.
#include "nmea/ais/bit_field.h"

#include <cstdlib>

namespace navtap::ais::detail {

std::size_t trimmedLength(std::string_view rawText) {
  std::size_t length = rawText.find('@');
  if (length == std::string_view::npos) length = rawText.size();
  while (length > 0 && rawText[length - 1] == ' ') --length;
  return length;
}

}  // namespace navtap::ais::detail
