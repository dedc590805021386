# The epochs stage of scripts/test: examples/epochs over every real capture, from the test build
# and built once more as a user would, against the library installed from that build
# (component Development, into build-epochs/prefix; examples/ configured on its own with
# find_package(navtap) and -Werror). Each run must succeed, every line must be one JSON object,
# and both builds must print the same bytes; a run whose output is lost must fail and say so. The
# epochs are held against their capture too (epochs_properties.py): no time twice in a row but
# for a revision, no satellite twice on one signal in a sky, no strays unless the capture's time
# goes back, and for quectelLC79D every satellite of its GSV sentences in its second's sky. Needs
# cmake, ninja-build, g++ and python3. The captures are in $NAVTAP_CORPUS or
# ../shared/corpus/real; without them the runs are skipped.

# epochs_fail MESSAGE...: says what is wrong, and fails.
epochs_fail() {
  echo "epochs check: $*" >&2
  return 1
}

# epochs_lost_output EPOCHS CAPTURE: EPOCHS on CAPTURE must fail with status 1 and say so when
# its standard output is a full device, and when it is closed.
epochs_lost_output() {
  local err status
  status=0
  err=$("$1" "$2" 2>&1 >/dev/full) || status=$?
  [ "$status" = 1 ] && [[ $err == "epochs: write error: No space left on device" ]] ||
    epochs_fail "on /dev/full, $1 $2 gave status $status and: $err"
  status=0
  err=$("$1" "$2" 2>&1 >&-) || status=$?
  [ "$status" = 1 ] && [[ $err == "epochs: write error: Bad file descriptor" ]] ||
    epochs_fail "with standard output closed, $1 $2 gave status $status and: $err"
}

# epochs_checks BUILD: the checks above, for the test build in BUILD.
epochs_checks() {
  local build="$1" work=build-epochs
  echo "== epochs example over the real captures" >&2
  rm -rf "$work" && mkdir -p "$work"
  cmake --install "$build" --prefix "$work/prefix" --component Development >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; epochs_fail "installing the library failed (log: $work/install.log)"; }
  if ! { cmake -S examples -B "$work/examples" -G Ninja -DCMAKE_PREFIX_PATH="$PWD/$work/prefix" &&
    cmake --build "$work/examples"; } >"$work/examples.log" 2>&1; then
    cat "$work/examples.log" >&2
    epochs_fail "examples/ against the installed library failed to build (log: $work/examples.log)"
  fi

  # One epoch, which the last flush writes, and (below) a capture's worth, where a print fails.
  printf '%s\r\n' '$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47' \
    >"$work/one-epoch.nmea"
  epochs_lost_output "$build/epochs" "$work/one-epoch.nmea"

  local corpus=${NAVTAP_CORPUS:-../shared/corpus/real}
  [ -f "$corpus/ublox-zed-f9p-nmea.nmea" ] &&
    epochs_lost_output "$build/epochs" "$corpus/ublox-zed-f9p-nmea.nmea"
  if [ ! -d "$corpus" ]; then
    echo "epochs check: no captures in $corpus, runs skipped" >&2
    return 0
  fi
  local file name epochs=0
  for file in "$corpus"/*.nmea; do
    name=$(basename "$file" .nmea)
    "$build/epochs" "$file" >"$work/$name.jsonl" 2>"$work/$name.err" ||
      { cat "$work/$name.err" >&2; epochs_fail "epochs failed on $file"; }
    "$work/examples/epochs" "$file" >"$work/$name.installed.jsonl" 2>/dev/null ||
      epochs_fail "the installed build's epochs failed on $file"
    cmp -s "$work/$name.jsonl" "$work/$name.installed.jsonl" ||
      epochs_fail "the two builds print different epochs for $file"
    python3 "$(dirname "${BASH_SOURCE[0]}")/epochs_properties.py" "$file" "$work/$name.jsonl" \
      "$work/$name.err" ||
      epochs_fail "the epochs of $file fail the checks above (output: $work/$name.jsonl)"
    epochs=$((epochs + $(wc -l <"$work/$name.jsonl")))
  done
  echo "epochs: $epochs epochs from $(ls "$corpus"/*.nmea | wc -l) captures (in $work/)" >&2
}
