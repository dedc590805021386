# The package stage of scripts/test: makes the .deb packages with cpack in build-package (Release,
# configured for /usr) and checks them without installing them, since developers and CI run as
# root and an install would change the machine:
#   - the control data (dpkg-deb -I, shown; dpkg-deb -f, checked): name, version (the project's),
#     architecture, section, maintainer, description, and Depends exactly what dpkg-shlibdeps
#     finds for the binaries inside (nothing for the static navtap);
#   - dpkg-deb -x into build-package/extracted: the files are where they belong, the extracted
#     navtap -h answers with the usage and navtap-check and navtap-ais --version with the
#     package's version,
#     man -l renders the extracted pages without a warning and their titles name that version;
#   - libnavtap-dev: the headers, the CMake package file and navtap.pc (naming /usr), whenever
#     the source tree has the public headers (include/navtap/);
#   - lintian: fails on any error or warning. Deliberate exceptions are overridden inside the
#     package, each with its reason (packaging/debian/*.lintian-overrides); tags of the info
#     level are shown but do not fail the stage (see package_lintian);
#   - the Windows zip, once the tree has the mingw-w64 toolchain file (see package_zip).
# Needs the Debian packages dpkg-dev, lintian, man-db, groff-base and file (cpack finds the
# binaries for dpkg-shlibdeps with it); for the zip the mingw-w64 compiler and unzip.

# quietly: configure and cpack output only when they fail.
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"

# package_fail MESSAGE...: says what is wrong with the packages, and fails.
package_fail() {
  echo "package check: $*" >&2
  return 1
}

# package_version TREE: the project's version, as cpack in the build tree TREE takes it.
package_version() {
  sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$1/CPackConfig.cmake"
}

# package_field DEB FIELD: the value of FIELD in the control file of DEB ("" when it has none).
package_field() {
  dpkg-deb -f "$1" "$2"
}

# package_expect DEB FIELD VALUE: fails unless FIELD of DEB is VALUE.
package_expect() {
  local actual
  actual=$(package_field "$1" "$2")
  [ "$actual" = "$3" ] || package_fail "$(basename "$1"): $2 is '$actual', not '$3'"
}

# package_extract DEB: unpacks DEB into build-package/extracted/<package> and prints that folder.
package_extract() {
  local dir
  dir=build-package/extracted/$(package_field "$1" Package)
  rm -rf "$dir" && mkdir -p "$dir"
  dpkg-deb -x "$1" "$dir"
  echo "$dir"
}

# package_has DIR PATH...: fails unless every PATH exists under DIR.
package_has() {
  local dir="$1" path
  shift
  for path in "$@"; do
    [ -e "$dir/$path" ] || package_fail "$(basename "$dir") has no $path"
  done
}

# package_depends_right DEB DIR: Depends of DEB must be what dpkg-shlibdeps finds for the ELF
# executables and shared objects extracted in DIR.
package_depends_right() {
  local deb="$1" dir="$2" binaries=() file expected=""
  while IFS= read -r -d '' file; do
    if [[ "$(file -b "$file")" =~ ^ELF.*(executable|shared\ object) ]]; then
      binaries+=("$file")
    fi
  done < <(find "$dir" -type f -print0)
  if [ ${#binaries[@]} -gt 0 ]; then
    # dpkg-shlibdeps wants a source package's control file in the folder it runs in.
    local shlibs=build-package/shlibdeps
    rm -rf "$shlibs" && mkdir -p "$shlibs/debian"
    printf 'Source: navtap\n\nPackage: check\nArchitecture: any\n' >"$shlibs/debian/control"
    local absolute=() b
    for b in "${binaries[@]}"; do absolute+=("$PWD/$b"); done
    expected=$(cd "$shlibs" && dpkg-shlibdeps -O "${absolute[@]}" 2>/dev/null |
      sed -n 's/^shlibs:Depends=//p')
  fi
  package_expect "$deb" Depends "$expected"
}

# package_program DEB VERSION: the checks of the program's package.
package_program() {
  local deb="$1" version="$2" dir
  package_expect "$deb" Package navtap
  package_expect "$deb" Version "$version"
  package_expect "$deb" Architecture "$(dpkg --print-architecture)"
  package_expect "$deb" Section utils
  [ -n "$(package_field "$deb" Maintainer)" ] ||
    package_fail "$(basename "$deb") names no maintainer"
  [ "$(package_field "$deb" Description | wc -l)" -gt 3 ] ||
    package_fail "$(basename "$deb") has no long description"

  dir=$(package_extract "$deb")
  package_has "$dir" usr/bin/navtap usr/share/man/man1/navtap.1.gz \
    usr/bin/navtap-check usr/share/man/man1/navtap-check.1.gz \
    usr/bin/navtap-ais usr/share/man/man1/navtap-ais.1.gz usr/share/doc/navtap/copyright usr/share/doc/navtap/changelog.Debian.gz \
    usr/share/doc/navtap/README.md usr/share/doc/navtap/LICENSE
  package_depends_right "$deb" "$dir"

  local out err status=0
  out=$("$dir/usr/bin/navtap" -h 2>build-package/help.err) || status=$?
  err=$(cat build-package/help.err)
  [ "$status" -eq 0 ] || package_fail "the extracted navtap -h exits with $status"
  [ "$out" = "Usage: ./navtap port [-b]" ] ||
    package_fail "the extracted navtap -h writes '$out', not the usage line"
  [[ "$err" == "  -b int"* ]] || package_fail "the extracted navtap -h lists no option b: '$err'"

  out=$("$dir/usr/bin/navtap-check" --version) ||
    package_fail "the extracted navtap-check --version exits with $?"
  [ "$out" = "navtap-check ${version%-*}" ] ||
    package_fail "the extracted navtap-check --version writes '$out'"
  out=$("$dir/usr/bin/navtap-ais" --version) ||
    package_fail "the extracted navtap-ais --version exits with $?"
  [ "$out" = "navtap-ais ${version%-*}" ] ||
    package_fail "the extracted navtap-ais --version writes '$out'"

  package_page "$dir/usr/share/man/man1/navtap.1.gz" NAVTAP \
    "navtap - show what an NMEA 0183 talker" "${version%-*}"
  package_page "$dir/usr/share/man/man1/navtap-check.1.gz" NAVTAP-CHECK \
    "navtap-check - report every line of a capture that navtap would stop at" "${version%-*}"
  package_page "$dir/usr/share/man/man1/navtap-ais.1.gz" NAVTAP-AIS \
    "navtap-ais - decode the AIS messages of a capture as gpsd's JSON" "${version%-*}"
  echo "$(basename "$deb"): metadata, Depends '$(package_field "$deb" Depends)', files," \
    "navtap -h, navtap-check and navtap-ais --version, navtap(1), navtap-check(1) and" \
    "navtap-ais(1) checked" >&2
}

# package_page PAGE TITLE NAME VERSION: man -l renders the extracted page PAGE without a warning,
# with a NAME section that begins with NAME, and its .TH line (TITLE) names VERSION.
package_page() {
  local page="$1" title="$2" name="$3" version="$4" warnings rendered th
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || package_fail "man -l warns about the extracted $(basename "$page"):"$'\n'"$warnings"
  # Captured first: with pipefail, grep -q leaving early could fail the writer.
  rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  [[ "$rendered" == *"$name"* ]] ||
    package_fail "man -l renders no NAME section '$name' from the extracted $(basename "$page")"
  th=$(zcat "$page" | sed -n '/^\.TH /p')
  [[ "$th" == ".TH $title 1 "*" \"navtap $version\" "* ]] ||
    package_fail "$(basename "$page") is titled for another version than $version: $th"
}

# package_development DEB VERSION: the checks of the library's development package.
package_development() {
  local deb="$1" version="$2" dir
  package_expect "$deb" Package libnavtap-dev
  package_expect "$deb" Version "$version"
  package_expect "$deb" Section libdevel
  package_expect "$deb" Depends ""
  dir=$(package_extract "$deb")
  package_has "$dir" usr/include/navtap/nmea.h usr/share/doc/libnavtap-dev/copyright \
    usr/share/doc/libnavtap-dev/changelog.Debian.gz
  local config
  config=$(find "$dir/usr" -path '*/cmake/navtap/*' \
    \( -name navtapConfig.cmake -o -name navtap-config.cmake \))
  [ -n "$config" ] ||
    package_fail "libnavtap-dev has no CMake package file (cmake/navtap/navtapConfig.cmake)"
  local pc
  pc=$(find "$dir/usr/lib" -path '*/pkgconfig/navtap.pc')
  [ -n "$pc" ] || package_fail "libnavtap-dev has no pkg-config file (pkgconfig/navtap.pc)"
  grep -qxF 'prefix=/usr' "$pc" ||
    package_fail "navtap.pc in libnavtap-dev does not name the prefix /usr: $(grep '^prefix=' "$pc")"
  echo "$(basename "$deb"): metadata, headers, CMake package file and navtap.pc checked" >&2
}

# package_lintian DEB...: lintian on the packages. Errors and warnings fail the stage: each one is a
# fault to mend or, where it is deliberate, an override with its reason inside the package. Info
# tags are shown for the record and do not fail it; today they are binary-has-unneeded-section
# and static-library-has-unneeded-sections (the compiler's .comment note, which CPack's plain
# strip keeps), extra-license-file (LICENSE beside the copyright file, as `cmake --install` lays
# out the documents) and spelling-error-in-binary on a fragment of compiled code.
package_lintian() {
  echo "-- lintian $(lintian --version | sed 's/^Lintian v//')" >&2
  # No --show-overrides here: with it, lintian counts the overridden tags as failures too.
  if ! lintian --allow-root --fail-on error,warning --display-info "$@" >&2; then
    package_fail "lintian finds errors or warnings in the packages (above)"
  fi
  echo "lintian: no errors or warnings; overridden on purpose, with the reasons:" \
    "packaging/debian/*.lintian-overrides" >&2
}

# package_zip: the Windows zip, made with cpack from the mingw-w64 cross build in
# build-win-package: its SHA-256 sum, that it holds navtap.exe, README.md and LICENSE.txt in one
# folder and nothing of the library, and that navtap.exe is static (it imports no DLL of the
# compiler's runtime, only the system's).
package_zip() {
  echo "== packages: Windows .zip from the mingw-w64 cross build (build-win-package)" >&2
  ensure_packages g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 unzip
  quietly build-win-package/configure.log cmake -S . -B build-win-package -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DNAVTAP_TESTS=OFF || package_fail "the Windows build for the zip does not configure"
  cmake --build build-win-package
  rm -rf build-win-package/packages
  (cd build-win-package && quietly cpack.log cpack -G ZIP) || package_fail "cpack -G ZIP failed"

  local version top zip
  version=$(package_version build-win-package)
  top=navtap-$version-win64
  zip=build-win-package/packages/$top.zip
  [ -f "$zip" ] || package_fail "cpack made no $top.zip (log: build-win-package/cpack.log)"
  (cd "$(dirname "$zip")" && sha256sum --quiet -c "$top.zip.sha256") ||
    package_fail "$top.zip has no SHA-256 sum beside it that matches it"

  local listing entry
  listing=$(unzip -Z1 "$zip")
  for entry in "$top/navtap.exe" "$top/navtap-check.exe" "$top/navtap-ais.exe" "$top/README.md" \
    "$top/LICENSE.txt"; do
    grep -qxF "$entry" <<<"$listing" || package_fail "$top.zip has no $entry"
  done
  while IFS= read -r entry; do
    [[ "$entry" == "$top/"* && "$entry" != */include/* && "$entry" != */lib/* ]] ||
      package_fail "$top.zip holds $entry, which is not the program's"
  done <<<"$listing"

  local unpacked=build-win-package/unpacked imports program
  rm -rf "$unpacked" && mkdir -p "$unpacked" && unzip -q "$zip" -d "$unpacked"
  for program in navtap.exe navtap-check.exe navtap-ais.exe; do
    imports=$(x86_64-w64-mingw32-objdump -p "$unpacked/$top/$program" |
      sed -n 's/^\tDLL Name: //p' | paste -sd ' ')
    if [[ " ${imports,,}" == *" lib"* ]]; then
      package_fail "$program in $top.zip needs the compiler's DLLs: $imports"
    fi
  done
  echo "$top.zip: sum, contents and a static navtap.exe, navtap-check.exe and navtap-ais.exe (imports of the" \
    "last: $imports) checked" >&2
}

# package_checks: the whole stage.
package_checks() {
  echo "== packages: .deb made with cpack and checked without installing it (build-package)" >&2
  ensure_packages dpkg-dev lintian man-db groff-base file
  quietly build-package/configure.log cmake -S . -B build-package -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DNAVTAP_TESTS=OFF ||
    package_fail "the build for the packages does not configure"
  cmake --build build-package
  rm -rf build-package/packages
  (cd build-package && quietly cpack.log cpack -G DEB) || package_fail "cpack -G DEB failed"

  local version debs
  version=$(package_version build-package)-1
  debs=(build-package/packages/*.deb)
  [ -e "${debs[0]}" ] || package_fail "cpack made no .deb (log: build-package/cpack.log)"
  local deb
  for deb in "${debs[@]}"; do
    dpkg-deb -I "$deb" >&2
    [ -f "$deb.sha256" ] || package_fail "$(basename "$deb") has no SHA-256 sum beside it"
    (cd "$(dirname "$deb")" && sha256sum --quiet -c "$(basename "$deb").sha256") ||
      package_fail "the SHA-256 sum beside $(basename "$deb") does not match it"
  done

  local program=(build-package/packages/navtap_*.deb)
  [ -e "${program[0]}" ] || package_fail "cpack made no navtap package"
  package_program "${program[0]}" "$version"

  local development=(build-package/packages/libnavtap-dev_*.deb)
  if [ -e "${development[0]}" ]; then
    package_development "${development[0]}" "$version"
  elif [ -d include/navtap ]; then
    package_fail "cpack made no libnavtap-dev package, though the library has public headers"
  else
    echo "libnavtap-dev: this tree installs no development files yet; not made, not checked" >&2
  fi

  package_lintian "${debs[@]}"

  if [ -f cmake/mingw-w64-x86_64.cmake ]; then
    package_zip
  else
    echo "Windows zip: no cmake/mingw-w64-x86_64.cmake in this tree to cross-build with; not made" \
      >&2
  fi
}
