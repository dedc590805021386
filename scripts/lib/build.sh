# quietly LOG COMMAND...: runs the command with its output in LOG, and shows that output (the
# compiler's or CMake's errors) only when the command fails, with its status. For steps whose
# output is noise on success; a failure is never silent.
quietly() {
  local log="$1"
  shift
  mkdir -p "$(dirname "$log")"
  "$@" >"$log" 2>&1 && return 0
  local status=$?
  cat "$log" >&2
  echo "failed (status $status): $*  (output above, kept in $log)" >&2
  return "$status"
}
