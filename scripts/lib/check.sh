# The navtap-check stage of scripts/test: navtap-check over every real receiver capture in
# ../shared/corpus/real (or $NAVTAP_CORPUS), each checked against navtap itself on a
# pseudo-terminal: navtap must end with the message of navtap-check's first reported line, or both
# must pass the capture whole (tests/check_corpus_posix_test.cpp). Without the captures (a clone
# elsewhere) the stage says so and is skipped, as the tests that read them are.
# Needs the build tree of the test suite.

# check_stage TREE: the stage, with the programs and tests of the build tree TREE.
check_stage() {
  local tree="$1"
  local corpus=${NAVTAP_CORPUS:-../shared/corpus/real}
  echo "== navtap-check: every capture in $corpus against navtap on a pty" >&2
  if [ ! -d "$corpus" ]; then
    echo "check stage: skipped, no captures at $corpus (set NAVTAP_CORPUS)" >&2
    return 0
  fi
  cmake --build "$tree" --target navtap navtap-check check_corpus_posix_test
  local file summary status captures=0
  for file in "$corpus"/*.nmea; do
    [ -e "$file" ] || continue
    captures=$((captures + 1))
    # The status says whether lines were refused (1) or the file was unreadable (2): only the
    # latter is a fault here.
    status=0
    summary=$("$tree/navtap-check" -s "$file" 2>&1 >/dev/null) || status=$?
    [ "$status" -le 1 ] ||
      { echo "check stage: navtap-check cannot read $file: $summary" >&2; return 1; }
    printf '  %-40s %s, refused %s\n' "$(basename "$file")" \
      "$(sed -n 's/^lines: //p' <<<"$summary") lines" "$(sed -n 's/^refused: //p' <<<"$summary")" >&2
  done
  [ "$captures" -gt 0 ] || { echo "check stage: no .nmea capture in $corpus" >&2; return 1; }
  NAVTAP_CORPUS="$corpus" NAVTAP_REQUIRE_CORPUS=1 "$tree/check_corpus_posix_test" \
    --gtest_brief=1 >&2 || {
    echo "check stage: navtap-check and navtap disagree on a capture (above)" >&2
    return 1
  }
  echo "navtap-check: $captures captures, each first report where navtap stops" >&2
}
