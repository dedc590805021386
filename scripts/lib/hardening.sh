# The hardening stage of scripts/test: the test suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz target for a bounded time. Needs clang, its
# sanitizer and libFuzzer runtimes (Debian packages clang, libclang-rt-dev) and llvm, whose
# unversioned llvm-symbolizer on the PATH is what the sanitizers run to symbolize stacks.
#
# A fuzz finding fails the run, and its input is kept as a regression case in
# fuzz/regressions/<target>/ (crash-*, leak-*, timeout-*, oom-*), where every later run replays it
# before fuzzing: commit it with the fix.

source "$(dirname "${BASH_SOURCE[0]}")/build.sh"

# Sanitizer reports end the process with a failure and print a symbolized stack.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# sanitized_tests: configures and builds the test suite in build-asan with clang and
# -DNAVTAP_SANITIZE=address,undefined, then runs ctest there.
sanitized_tests() {
  echo "== test suite with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan)" >&2
  CC=clang CXX=clang++ quietly build-asan/configure.log cmake -S . -B build-asan -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNAVTAP_SANITIZE=address,undefined
  cmake --build build-asan
  ctest --test-dir build-asan --output-on-failure --timeout 900 -j2
}

# fuzz_targets SECONDS: builds the fuzz targets in build-fuzz, replays every regression input, then
# runs each target for SECONDS from its seed corpus (all at once, one per core). Fails on the
# first finding. The writer's and the fields' targets start from the parser's seeds: all three
# take one line.
fuzz_targets() {
  local seconds="$1"
  echo "== fuzz targets, ${seconds} s each (build-fuzz)" >&2
  CC=clang CXX=clang++ quietly build-fuzz/configure.log cmake -S . -B build-fuzz -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNAVTAP_FUZZ=ON -DNAVTAP_TESTS=OFF \
    -DNAVTAP_SANITIZE=address,undefined
  cmake --build build-fuzz --target fuzz_parser fuzz_intake fuzz_reader fuzz_epochs fuzz_writer \
    fuzz_fields fuzz_record_writers fuzz_ais_assembler fuzz_ais_stream

  local target failed=0
  for target in parser intake reader epochs writer fields record_writers ais_assembler \
    ais_stream; do
    local regressions=(fuzz/regressions/"$target"/*)
    [ -e "${regressions[0]}" ] || continue
    echo "-- fuzz_$target: replaying ${#regressions[@]} regression inputs" >&2
    if ! build-fuzz/fuzz_"$target" "${regressions[@]}" >build-fuzz/regressions-"$target".log 2>&1; then
      grep -E -A12 "invariant broken|ERROR: |runtime error|what\(\)" \
        build-fuzz/regressions-"$target".log | head -60 >&2
      echo "fuzz_$target: a regression input fails (log: build-fuzz/regressions-$target.log)" >&2
      failed=1
    fi
  done
  [ "$failed" -eq 0 ] || return 1

  # Each run fuzzes a working corpus in build-fuzz: the seeds plus what earlier runs on this
  # machine found, so that short runs add up; the corpus in the repo stays as committed.
  local -A maxLen=([parser]=1024 [intake]=16384 [reader]=16384 [epochs]=16384 [writer]=1024
    [fields]=1024 [record_writers]=1024 [ais_assembler]=16384 [ais_stream]=16384)
  local -A seeds=([parser]=parser [intake]=intake [reader]=reader [epochs]=epochs [writer]=parser
    [fields]=parser [record_writers]=record_writers [ais_assembler]=ais_assembler
    [ais_stream]=ais_stream)
  local pids=()
  for target in parser intake reader epochs writer fields record_writers ais_assembler \
    ais_stream; do
    local work=build-fuzz/corpus-work/"$target"
    mkdir -p "$work" fuzz/regressions/"$target" && cp -u fuzz/corpus/"${seeds[$target]}"/* "$work"/
    build-fuzz/fuzz_"$target" "$work" -dict=fuzz/nmea.dict -max_total_time="$seconds" \
      -max_len="${maxLen[$target]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix=fuzz/regressions/"$target"/ >build-fuzz/fuzz-"$target".log 2>&1 &
    pids+=($!)
  done
  local i=0
  for target in parser intake reader epochs writer fields record_writers ais_assembler \
    ais_stream; do
    if wait "${pids[$i]}"; then
      grep -E "^stat::number_of_executed_units|^Done" build-fuzz/fuzz-"$target".log | tr '\n' ' ' >&2
      echo "(fuzz_$target)" >&2
    else
      grep -E -B2 -A20 "invariant broken|ERROR: |runtime error|what\(\)" \
        build-fuzz/fuzz-"$target".log | head -60 >&2
      echo "fuzz_$target found a fault; its input is in fuzz/regressions/$target/" \
        "(log: build-fuzz/fuzz-$target.log)" >&2
      failed=1
    fi
    i=$((i + 1))
  done
  return "$failed"
}
