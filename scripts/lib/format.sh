# The format stage of scripts/test: every C++ source and header in the tree must be as
# clang-format writes it with the repository's .clang-format (Google style, 100 columns).
# Generated tables (*.inc) and CMake templates (*.in) are left as their generators write them.
# Needs clang-format and git (the tracked files are the ones checked; a tree without .git is
# searched instead).

# format_files: the C++ files to check, one per line, relative to the repository root.
format_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- '*.cpp' '*.h'
  else
    find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||'
  fi
}

# format_check: lists every file that differs from its formatted form, with the first lines of
# the difference, and fails if there is one. scripts/format (clang-format -i) mends them.
format_check() {
  local files bad=()
  mapfile -t files < <(format_files)
  for f in "${files[@]}"; do
    if ! clang-format --style=file "$f" | cmp -s - "$f"; then
      bad+=("$f")
      clang-format --style=file "$f" | diff -u --label "$f" --label "$f (formatted)" "$f" - |
        head -20 >&2 || true
    fi
  done
  if [ ${#bad[@]} -ne 0 ]; then
    echo "format check: ${#bad[@]} file(s) differ from clang-format's layout: ${bad[*]}" >&2
    echo "format check: run scripts/format to apply it" >&2
    return 1
  fi
  echo "format check: ${#files[@]} files as clang-format writes them" >&2
}
