#!/usr/bin/env bash
# Builds Keyvora for the browser and serves it on http://127.0.0.1:8080/ (or the port given), to
# open in a browser on this machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bash "$root/tools/web/build.sh"
exec node "$root/tools/web/serve.mjs" "${KEYVORA_WEB_BUILD_DIR:-$root/build-web}/site" "${1:-8080}"
