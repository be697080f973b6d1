#!/usr/bin/env bash
# Runs the web loading benchmark: first visits of the web build over a throttled 4G link in
# headless Chromium. Builds the site first unless KEYVORA_WEB_SITE names a built one.
#   bench/run_web_loading.sh [runs]
exec bash "$(dirname "$0")/web_bench.sh" web_loading.mjs "${1:-3}"
