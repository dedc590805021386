// The lock that each parse of the process parser holds, ParseLock, with lock() and unlock() as
// std::mutex has them. CMake chooses its form: std::mutex itself with NAVTAP_STD_PARSE_LOCK,
// otherwise the atomic lock of parse_lock_atomic.h.
#pragma once

#ifdef NAVTAP_STD_PARSE_LOCK
#include "app/parse_lock_mutex.h"
#else
#include "app/parse_lock_atomic.h"
#endif
