# The Windows stage of scripts/test: navtap.exe and the unit tests cross-built with mingw-w64 in
# build-win, with the min and max macros that MSVC's <windows.h> defines (NAVTAP_WINDOWS_MINMAX_CHECK),
# then every Windows test run under Wine by ctest. That is the platform-independent
# unit tests as .exe files, the serial backend against stand-ins for its system calls, the console
# and error texts against the system, and, from the Linux build's test programs, the command-line
# table and the serial cases against navtap.exe on pseudo-terminals mapped as COM ports.
#
# Wine runs in a fresh prefix under build-win with a server of its own, started first with its
# standard error in build-win/wine/wineserver.log (a pseudo-terminal that hangs up makes it dump
# its object table there) and always stopped at the end, through its prefix, failure or not.
# Needs packages g++-mingw-w64-x86-64-posix (the posix-threads cross compiler) and its binutils
# (objdump, for the imports), wine and wine64, googletest (the sources the tests are built from)
# and bsdutils (script, a terminal for the console check).

# windows_tests HOST_BUILD: the stage, with HOST_BUILD the Linux build directory whose test
# programs drive navtap.exe. Runs in a subshell: Wine's environment stays in it.
windows_tests() (
  local host="$PWD/$1"
  local build=build-win
  local wine=/usr/lib/wine/wine64
  local wineserver=/usr/lib/wine/wineserver
  echo "== Windows: cross build in $build, tests under Wine" >&2
  ensure_packages g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 googletest \
    bsdutils

  mkdir -p "$build"
  if ! cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNAVTAP_HOST_BUILD="$host" \
      -DNAVTAP_WINDOWS_MINMAX_CHECK=ON >"$build/configure.log" 2>&1; then
    cat "$build/configure.log" >&2
    echo "windows: configuring the cross build failed (log: $build/configure.log)" >&2
    return 1
  fi
  cmake --build "$build"
  check_windows_imports "$build/navtap.exe"

  # A headless Wine that asks nothing: no Mono or Gecko installers, no debug channels, UTF-8 for
  # the arguments that cross into the wide command line.
  export WINEPREFIX="$PWD/$build/wine/prefix"
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
  unset DISPLAY WAYLAND_DISPLAY
  # A run that was killed may have left its server behind: stop it before its prefix goes.
  [ -d "$WINEPREFIX" ] && stop_wine_server
  rm -rf "$build/wine"
  mkdir -p "$WINEPREFIX"
  trap 'stop_wine_server' EXIT
  "$wineserver" -p >/dev/null 2>"$build/wine/wineserver.log"
  # wineboot fills the prefix and starts Wine's own services, with their output in a file: a
  # service started later by a test would hold that test's output open.
  if ! timeout 300 "$wine" wineboot -i >"$build/wine/wineboot.log" 2>&1; then
    cat "$build/wine/wineboot.log" >&2
    echo "windows: wineboot failed (log: $build/wine/wineboot.log)" >&2
    return 1
  fi
  # Every test has its own time-out as well (tests/CMakeLists.txt, tests/wine/CMakeLists.txt).
  # A run that Wine failed to start is tried once more (cmake/wine-run.sh), and listed here.
  export NAVTAP_WINE_RETRIES="$PWD/$build/wine/retries.log"
  local status=0
  ctest --test-dir "$build" --output-on-failure --timeout 300 -j2 || status=$?
  if [ -s "$NAVTAP_WINE_RETRIES" ]; then
    echo "windows: runs that Wine failed to start, tried once more:" >&2
    cat "$NAVTAP_WINE_RETRIES" >&2
  fi
  return "$status"
)

# Stops the server of this stage's prefix, and with it every Wine process left in it.
stop_wine_server() {
  WINEPREFIX="$WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
}

# check_windows_imports EXE: fails unless EXE imports only DLLs that every Windows has, so that
# it runs from a bare folder: no libstdc++, libgcc or winpthread DLL beside it.
check_windows_imports() {
  local exe="$1" dll bad=()
  local -a imports
  mapfile -t imports < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
  if [ ${#imports[@]} -eq 0 ]; then
    echo "windows: no imports found in $exe" >&2
    return 1
  fi
  for dll in "${imports[@]}"; do
    case "${dll,,}" in
      kernel32.dll | msvcrt.dll | shell32.dll | user32.dll | advapi32.dll | ntdll.dll) ;;
      *) bad+=("$dll") ;;
    esac
  done
  if [ ${#bad[@]} -ne 0 ]; then
    echo "windows: $exe imports DLLs that are not the system's: ${bad[*]}" >&2
    return 1
  fi
  echo "$exe imports only system DLLs: ${imports[*]}" >&2
}
