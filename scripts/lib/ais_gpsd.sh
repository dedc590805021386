# The AIS stage of scripts/test: navtap-ais against gpsd's own gpsdecode (Debian's gpsd-clients,
# an independent decoder) on every AIS capture, scaled and unscaled, message by message and
# member by member (ais_gpsd_compare.py, which holds the differences decided on and why). The
# captures are the AIS ones of $NAVTAP_CORPUS (or ../shared/corpus/real) and every file of
# ../shared/corpus/ais; without them, or without gpsdecode, the stage is skipped and says so.

# ais_gpsd_checks BUILD: the comparison, for the test build in BUILD.
ais_gpsd_checks() {
  local build="$1" work=build-ais-gpsd
  echo "== navtap-ais against gpsdecode" >&2
  if ! command -v gpsdecode >/dev/null 2>&1 && ! ensure_packages gpsd-clients; then
    echo "ais check: gpsdecode (gpsd-clients) cannot be installed here, comparison skipped" >&2
    return 0
  fi
  if ! command -v gpsdecode >/dev/null 2>&1; then
    echo "ais check: no gpsdecode after installing gpsd-clients, comparison skipped" >&2
    return 0
  fi
  local real=${NAVTAP_CORPUS:-../shared/corpus/real}
  local ais
  ais="$(dirname "$real")/ais"
  local files=() name
  for name in ais-nmea ais-nmea-type6-fid55 ait250 saab-r4; do
    [ -f "$real/$name.nmea" ] && files+=("$real/$name.nmea")
  done
  for name in "$ais"/*.nmea "$ais"/*.aivdm; do
    [ -f "$name" ] && files+=("$name")
  done
  if [ ${#files[@]} -eq 0 ]; then
    echo "ais check: no AIS captures in $real or $ais, comparison skipped" >&2
    return 0
  fi
  rm -rf "$work" && mkdir -p "$work"
  if ! python3 "$(dirname "${BASH_SOURCE[0]}")/ais_gpsd_compare.py" "$build/navtap-ais" \
    "${files[@]}" >"$work/compare.txt" 2>&1; then
    grep -v '^  not compared' "$work/compare.txt" | head -60 >&2
    echo "ais check: navtap-ais and gpsdecode differ beyond the known differences" \
      "(all of it: $work/compare.txt)" >&2
    return 1
  fi
  sed -n '/^totals:/,$p' "$work/compare.txt" >&2
}
