#!/usr/bin/env bash
# Builds Keyvora and runs the whole test suite through CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/build.sh"
cd "${KEYVORA_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j "${KEYVORA_JOBS:-$(nproc)}" --timeout 600
