#!/usr/bin/env bash
# Runs the press-to-sound benchmarks of the window on a virtual display, clicking with xdotool:
# free play's press to first sample and speed training's shown response time against the true
# one. SDL's disk audio driver stands in for a sound card (paced like a device; /dev/null takes
# what it writes). Builds first; uses build/ (or $KEYVORA_BUILD_DIR).
#   bench/run_latency.sh [presses] [taps]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KEYVORA_BUILD_DIR:-$root/build}"
command -v xdotool >/dev/null || { echo "xdotool is missing: run tools/setup.sh" >&2; exit 1; }
"$root/tools/build.sh"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bench/bench_latency" "$build/keyvora" "${1:-100}" "${2:-50}"
