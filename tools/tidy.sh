#!/usr/bin/env bash
# Runs clang-tidy over the sources with the checks of .clang-tidy (coroutine lifetimes, use after
# move, dangling views), on the compile commands of build/ (or $KEYVORA_BUILD_DIR); fails on any
# finding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KEYVORA_BUILD_DIR:-$root/build}"
"$root/tools/setup.sh" clang-tidy-19
[ -f "$build/compile_commands.json" ] || \
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEYVORA_WERROR=ON >/dev/null
# -w: the compiler's own warnings are the build's business (-Werror there); these are the checks'.
run-clang-tidy-19 -p "$build" -j "${KEYVORA_JOBS:-$(nproc)}" -quiet -extra-arg=-w "$root/src/"
