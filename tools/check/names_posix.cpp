/*
 * Returns a copy of the names, wildcards and "-" included.
 */
#include "tools/check/names.h"

namespace navtap::check {

std::vector<std::string> expandWildcards(const std::vector<std::string>& names) { return names; }

}  // namespace navtap::check
