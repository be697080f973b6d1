#!/usr/bin/env bash
# Runs one of the web benchmarks in headless Chromium: installs the browser and the node modules,
# and builds the site first unless KEYVORA_WEB_SITE names a built one.
#   bench/web_bench.sh BENCHMARK.mjs [arguments]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup.sh" --browser
if [ -z "${KEYVORA_WEB_SITE:-}" ]; then
  bash "$root/tools/web/build.sh"
  export KEYVORA_WEB_SITE="$root/build-web/site"
fi
bash "$root/tools/web/npm-ci.sh"
exec node "$root/bench/$1" "${@:2}"
