#!/usr/bin/env bash
# wine-run.sh WINE64 PROGRAM [ARGS...]: the cross build's CMAKE_CROSSCOMPILING_EMULATOR. Runs a
# Windows program under Wine with no debug channels and no Mono or Gecko installers.
#
# Now and then Wine fails to start a process at all: the run ends after some 20 ms with a
# non-zero status and no output, before the program's first instruction (with the debug channels
# off, Wine's loader says nothing). Starting a program takes 70 ms at least here, even under
# load. A failed run that short is tried once more, and said so on standard error and, when
# NAVTAP_WINE_RETRIES names a file, in a line added to it (the Windows stage of scripts/test
# shows that file); any other failure, and a second short one, is the program's result as it is.
set -u
wine=$1
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
readonly kShortest_us=40000

started=${EPOCHREALTIME//[.,]/}
"$wine" "$@"
status=$?
took=$((${EPOCHREALTIME//[.,]/} - started))
if [ "$status" -ne 0 ] && [ "$took" -lt "$kShortest_us" ]; then
  said="wine-run: Wine gave status $status after $((took / 1000)) ms, too soon for the program"
  said+=" to have started; running it once more: $*"
  echo "$said" >&2
  [ -n "${NAVTAP_WINE_RETRIES:-}" ] && echo "$said" >>"$NAVTAP_WINE_RETRIES"
  "$wine" "$@"
  status=$?
fi
exit "$status"
