#!/usr/bin/env bash
# Installs what is missing, then configures and builds Keyvora into build/ (or $KEYVORA_BUILD_DIR),
# with warnings as errors, as our CI and development builds are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KEYVORA_BUILD_DIR:-$root/build}"
"$root/tools/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEYVORA_WERROR=ON ${KEYVORA_CMAKE_ARGS:-} >/dev/null
jobs="${KEYVORA_JOBS:-$(nproc)}"
cmake --build "$build" -j "$jobs"
