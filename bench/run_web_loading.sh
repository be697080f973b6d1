#!/usr/bin/env bash
# Runs the web loading benchmark: first visits of the web build over a throttled 4G link in
# headless Chromium. Builds the site first unless KEYVORA_WEB_SITE names a built one.
#   bench/run_web_loading.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh" --browser
if [ -z "${KEYVORA_WEB_SITE:-}" ]; then
  bash "$root/tools/web/build.sh"
  export KEYVORA_WEB_SITE="$root/build-web/site"
fi
bash "$root/tools/web/npm-ci.sh"
exec node "$root/bench/web_loading.mjs" "${1:-3}"
