#!/usr/bin/env bash
# Builds Keyvora and starts it with any arguments given.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/build.sh"
exec "${KEYVORA_BUILD_DIR:-$root/build}/keyvora" "$@"
