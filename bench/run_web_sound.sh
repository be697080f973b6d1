#!/usr/bin/env bash
# Runs the web tap-to-sound benchmark in headless Chromium, beside a bare Web Audio page. Builds the
# site first unless KEYVORA_WEB_SITE names a built one.
#   bench/run_web_sound.sh [taps]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh" --browser
if [ -z "${KEYVORA_WEB_SITE:-}" ]; then
  bash "$root/tools/web/build.sh"
  export KEYVORA_WEB_SITE="$root/build-web/site"
fi
bash "$root/tools/web/npm-ci.sh"
exec node "$root/bench/web_sound.mjs" "${1:-30}"
