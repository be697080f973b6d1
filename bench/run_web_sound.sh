#!/usr/bin/env bash
# Runs the web tap-to-sound benchmark in headless Chromium, beside a bare Web Audio page. Builds the
# site first unless KEYVORA_WEB_SITE names a built one.
#   bench/run_web_sound.sh [taps]
exec bash "$(dirname "$0")/web_bench.sh" web_sound.mjs "${1:-30}"
