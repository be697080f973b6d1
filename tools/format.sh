#!/usr/bin/env bash
# Formats the C++ sources with clang-format 19 and .clang-format; with --check, changes nothing and
# fails naming each file that is not formatted so. The browser host's sources are left out: their
# EM_JS blocks are JavaScript, which clang-format breaks (it splits "=>" into "= >").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh" clang-format-19
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!:src/host/web/*')
if [ "${1:-}" = "--check" ]; then
  clang-format-19 --dry-run --Werror "${files[@]}"
else
  clang-format-19 -i "${files[@]}"
fi
