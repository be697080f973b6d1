#!/usr/bin/env bash
# Runs the sound benchmark on all CPUs and on two, on SDL's disk audio driver (no sound card needed).
set -euo pipefail
# The disk driver is paced like a device; /dev/null takes what it writes.
build="${KEYVORA_BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build}"
cmake --build "$build" --target bench_sound_load keyvora_assets >/dev/null
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
echo "== all CPUs"
"$build/bench/bench_sound_load" 2>/dev/null
echo "== two CPUs (taskset -c 0,1)"
taskset -c 0,1 "$build/bench/bench_sound_load" 2>/dev/null
