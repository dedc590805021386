# The consumer stage of scripts/test: installs the parser library's Development component from
# the build directory into a temporary prefix, then builds tests/consumer, a project of its own
# outside the source tree, against it three ways and runs each program:
#   - CMake find_package(navtap) on the installed package;
#   - pkg-config on the installed navtap.pc, with a plain compiler command;
#   - CMake FetchContent of the source tree (add_subdirectory underneath), which must neither
#     build the program nor look for GoogleTest.
# Needs cmake, ninja-build, g++ (scripts/test installs them) and pkgconf.

# consumer_test BUILD_DIR: fails, with the log of the step that failed, when any way fails.
consumer_test() {
  # shellcheck source=scripts/lib/packages.sh
  source scripts/lib/packages.sh
  ensure_packages pkgconf
  echo "== consumer: the library installed into a temporary prefix, used three ways" >&2
  local work
  work=$(mktemp -d /tmp/navtap-consumer.XXXXXX)
  local status=0
  consumer_steps "$1" "$work" || status=1
  rm -rf "$work"
  return "$status"
}

# consumer_step WORK NAME COMMAND...: runs the command with its output in WORK/NAME.log, and
# shows the log when it fails.
consumer_step() {
  local work="$1" name="$2"
  shift 2
  if ! "$@" >"$work/$name.log" 2>&1; then
    cat "$work/$name.log" >&2
    echo "consumer: $name failed: $*" >&2
    return 1
  fi
}

consumer_steps() {
  local build="$1" work="$2"
  local stage="$work/prefix"

  consumer_step "$work" install \
    cmake --install "$build" --prefix "$stage" --component Development || return 1
  if [ -e "$stage/bin" ]; then
    echo "consumer: the Development component installs programs too: $(ls "$stage/bin")" >&2
    return 1
  fi

  consumer_step "$work" find-package-configure cmake -S tests/consumer -B "$work/find-package" \
    -G Ninja -DCMAKE_PREFIX_PATH="$stage" || return 1
  consumer_step "$work" find-package-build cmake --build "$work/find-package" || return 1
  consumer_step "$work" find-package-run "$work/find-package/consumer" || return 1

  local pc flags
  pc=$(find "$stage" -name navtap.pc -print -quit)
  if [ -z "$pc" ]; then
    echo "consumer: no navtap.pc installed under $stage" >&2
    return 1
  fi
  if ! flags=$(PKG_CONFIG_PATH="$(dirname "$pc")" pkg-config --cflags --libs navtap 2>&1); then
    echo "consumer: pkg-config --cflags --libs navtap: $flags" >&2
    return 1
  fi
  # shellcheck disable=SC2086  # the flags are separate words
  consumer_step "$work" pkg-config-build c++ -std=c++20 -Wall -Wextra -Wpedantic -Wshadow \
    -Wconversion -Werror tests/consumer/main.cpp $flags -o "$work/consumer-pkg-config" || return 1
  consumer_step "$work" pkg-config-run "$work/consumer-pkg-config" || return 1

  consumer_step "$work" fetch-content-configure cmake -S tests/consumer \
    -B "$work/fetch-content" -G Ninja -DNAVTAP_SOURCE_DIR="$(pwd)" || return 1
  consumer_step "$work" fetch-content-build cmake --build "$work/fetch-content" || return 1
  if [ -n "$(find "$work/fetch-content" -name navtap -type f)" ] ||
    grep -q -i '^gtest' "$work/fetch-content/CMakeCache.txt"; then
    echo "consumer: navtap as a subproject built its program or looked for GoogleTest" >&2
    return 1
  fi
  consumer_step "$work" fetch-content-run "$work/fetch-content/consumer" || return 1

  cat "$work/find-package-run.log" >&2
  echo "consumer: find_package, pkg-config and FetchContent builds pass" >&2
}
