# The consumer stage of scripts/test: tests/consumer, a small project of somebody else's, uses the
# parser library the ways a user would, and its program checks what a few sentences decode to:
#   - the library of the test build (build) installed, component Development only, with
#     cmake --install --prefix into build-consumer/prefix: exactly the public headers (those under
#     include/navtap/ and the generated navtap/version.h), the archives, the CMake package and
#     navtap.pc;
#   - find_package(navtap <version> CONFIG REQUIRED) and navtap::nmea, from that prefix;
#   - the same main.cpp with g++ and `pkg-config --cflags --libs navtap` alone;
#   - add_subdirectory of this source tree: navtap's program, tests (GoogleTest is not looked
#     for), benchmarks, fuzz targets and install rules stay off, and only the library is built;
#   - FetchContent of this source tree, configured (it is add_subdirectory underneath; the
#     configure fails if navtap::nmea is not there);
#   - the CMake builds compile main.cpp with the user's strict warnings (-Werror, navtap's headers
#     not taken as system headers), none of navtap's own warning set, and without the repository
#     root as include path, which only navtap's own targets get.
# Needs cmake, ninja-build, g++ and pkgconf.

# consumer_fail MESSAGE...: says what is wrong, and fails.
consumer_fail() {
  echo "consumer check: $*" >&2
  return 1
}

# consumer_logged LOG COMMAND...: runs COMMAND with its output in LOG, shown when it fails.
consumer_logged() {
  local log="$1"
  shift
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    consumer_fail "$* failed (log: $log)"
  fi
}

# consumer_run PROGRAM WAY: runs the consumer program built WAY; fails on any mismatch it reports.
consumer_run() {
  local out
  out=$("$1") || consumer_fail "the consumer built $2 finds faults (above)"
  echo "$2: $out" >&2
}

# consumer_flags_private TREE: main.cpp's compile command in TREE has nothing of navtap's own
# warning set (whose -Wno-sign-conversion the consumer does not use), and no include path to the
# repository root.
consumer_flags_private() {
  local command root=$PWD
  command=$(grep -F '"command"' "$1/compile_commands.json" | grep -F 'consumer/main.cpp') ||
    consumer_fail "$1/compile_commands.json has no command for main.cpp"
  [[ "$command" != *-Wno-sign-conversion* ]] ||
    consumer_fail "navtap's warning set reaches the consumer: $command"
  local flag
  for flag in "-I$root " "-isystem $root "; do
    [[ "$command" != *"$flag"* ]] ||
      consumer_fail "the repository root is the consumer's include path: $command"
  done
}

# consumer_headers PREFIX: the headers installed under PREFIX are exactly the public ones, and
# the Development component installs no program.
consumer_headers() {
  [ ! -e "$1/bin" ] || consumer_fail "the Development component installs programs: $(ls "$1/bin")"
  local want got
  want=$( (cd include && find navtap -name '*.h' && echo navtap/version.h) | sort)
  got=$(cd "$1/include" && find . -type f | sed 's|^\./||' | sort)
  [ "$got" = "$want" ] || consumer_fail "the installed headers are not the public ones:" \
    $'\n'"$(diff <(echo "$want") <(echo "$got"))"
}

# consumer_checks TREE: the whole stage, with the library of the configured build tree TREE.
consumer_checks() {
  local tree="$1"
  echo "== consumer: tests/consumer against the installed library (CMake and pkg-config)," \
    "add_subdirectory and FetchContent (build-consumer)" >&2
  ensure_packages cmake ninja-build g++ pkgconf
  local work=build-consumer
  rm -rf "$work" && mkdir -p "$work"
  local prefix=$PWD/$work/prefix version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/CMakeCache.txt")
  [ -n "$version" ] || consumer_fail "$tree/CMakeCache.txt names no project version"

  cmake --build "$tree" --target navtap_nmea
  consumer_logged "$work/install.log" \
    cmake --install "$tree" --component Development --prefix "$prefix"
  consumer_headers "$prefix"

  local common=(-G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DNAVTAP_CONSUMER_VERSION="$version")
  consumer_logged "$work/package.log" cmake -S tests/consumer -B "$work/package" "${common[@]}" \
    -DCMAKE_PREFIX_PATH="$prefix"
  cmake --build "$work/package"
  consumer_flags_private "$work/package"
  consumer_run "$work/package/consumer" "with find_package(navtap $version)"

  local pc
  pc=$(find "$prefix" -name navtap.pc)
  [ -n "$pc" ] || consumer_fail "the install has no navtap.pc"
  grep -qxF "prefix=$prefix" "$pc" || consumer_fail "navtap.pc names another prefix than $prefix"
  local flags
  export PKG_CONFIG_PATH
  PKG_CONFIG_PATH=$(dirname "$pc")
  [ "$(pkg-config --modversion navtap)" = "$version" ] ||
    consumer_fail "pkg-config gives navtap $(pkg-config --modversion navtap), not $version"
  flags=$(pkg-config --cflags --libs navtap) || consumer_fail "pkg-config cannot read $pc"
  flags=${flags% }
  unset PKG_CONFIG_PATH
  # shellcheck disable=SC2086 # the flags are words
  g++ -std=c++20 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror \
    -DNAVTAP_CONSUMER_VERSION="\"$version\"" \
    tests/consumer/main.cpp $flags -o "$work/consumer-pkg-config" ||
    consumer_fail "g++ with pkg-config's flags ($flags) cannot build the consumer"
  consumer_run "$work/consumer-pkg-config" "with pkg-config ($flags)"

  # Unoptimized: this builds the library once more, and only its use is in question here.
  consumer_logged "$work/subdirectory.log" cmake -S tests/consumer -B "$work/subdirectory" \
    "${common[@]}" -DCMAKE_BUILD_TYPE= -DNAVTAP_CONSUMER_USE=subdirectory -DNAVTAP_SOURCE="$PWD"
  local option
  for option in NAVTAP_PROGRAM NAVTAP_TESTS NAVTAP_BENCH NAVTAP_FUZZ NAVTAP_INSTALL; do
    grep -qxF "$option:BOOL=OFF" "$work/subdirectory/CMakeCache.txt" ||
      consumer_fail "$option is not off when navtap is a subdirectory"
  done
  ! grep -qi '^gtest' "$work/subdirectory/CMakeCache.txt" ||
    consumer_fail "navtap as a subdirectory looks for GoogleTest"
  cmake --build "$work/subdirectory"
  consumer_flags_private "$work/subdirectory"
  consumer_run "$work/subdirectory/consumer" "with add_subdirectory"

  consumer_logged "$work/fetchcontent.log" cmake -S tests/consumer -B "$work/fetchcontent" \
    "${common[@]}" -DNAVTAP_CONSUMER_USE=fetchcontent -DNAVTAP_SOURCE="$PWD"
  consumer_flags_private "$work/fetchcontent"
  echo "with FetchContent: configured, navtap::nmea found" >&2
}
