#!/usr/bin/env bash
# Runs the window benchmarks on a virtual display: start-up, idle CPU and memory of keyvora against
# a bare SDL window. SDL's disk audio driver stands in for a sound card (paced like a device;
# /dev/null takes what it writes), so that the audio thread's time counts. Builds first; uses
# build/ (or $KEYVORA_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KEYVORA_BUILD_DIR:-$root/build}"
"$root/tools/build.sh"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bench/bench_window" "$build/keyvora" "$build/bench/bench_bare_window" "${1:-7}"
