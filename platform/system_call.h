// The seam between a backend (the serial port, the system's error texts) and its operating
// system, in the manner of {fmt}'s FMT_POSIX_CALL: every system call of a backend is written
// NAVTAP_SYSTEM(call(arguments)).
//
// In the program that is the call itself, resolved at compile time and free. A test that wants to
// make a step fail defines NAVTAP_SYSTEM before it includes the backend's source, so that each
// call goes to a function of its own (tests/seam/).
#pragma once

#ifndef NAVTAP_SYSTEM
#define NAVTAP_SYSTEM(call) ::call
#endif
