#!/usr/bin/env bash
# Formats every C++ file of the project with the root .clang-format, in place;
# with --check it changes nothing and lists the files that are not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' 2>/dev/null ||
                     find src tests bench tools fuzz -name '*.cpp' -o -name '*.h')
if [[ "${1:-}" == "--check" ]]; then
  bad=0
  for f in "${files[@]}"; do
    if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
      echo "not formatted: $f (scripts/format.sh formats it)"
      bad=1
    fi
  done
  exit "$bad"
fi
clang-format -i "${files[@]}"
