// How the type table is searched: by its perfect hash, or, built with NAVTAP_STD_TYPE_SEARCH for
// scripts/bench, by std::lower_bound on its sorted keys, to show what the hash saves.
#pragma once

namespace navtap::nmea {

#ifdef NAVTAP_STD_TYPE_SEARCH
inline constexpr bool kSortedTypeSearch = true;
#else
inline constexpr bool kSortedTypeSearch = false;
#endif

}  // namespace navtap::nmea
