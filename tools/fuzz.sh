#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the sanitizers into build-fuzz/, then runs each
# for KEYVORA_FUZZ_SECONDS (60) from the seed corpus in fuzz/corpus, all at once; fails on a finding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KEYVORA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${KEYVORA_FUZZ_SECONDS:-60}"
targets=(fuzz_preferences:preferences fuzz_script:script fuzz_history:history)
"$root/tools/setup.sh" clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKEYVORA_FUZZ=ON -DKEYVORA_SANITIZE=ON -DKEYVORA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "${KEYVORA_JOBS:-$(nproc)}" --target "${targets[@]%%:*}"

pids=()
for entry in "${targets[@]}"; do
  target="${entry%%:*}"
  corpus="$build/corpus/${entry##*:}"
  # New inputs go to a scratch copy, so the seeds in the repository stay as they are.
  mkdir -p "$corpus" "$build/findings"
  cp "$root/fuzz/corpus/${entry##*:}/"* "$corpus/"
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$corpus" >"$build/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  target="${targets[$i]%%:*}"
  if wait "${pids[$i]}"; then
    echo "$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$build/$target.log")"
  else
    status=1
    echo "$target: FOUND A FAULT (input kept in $build/findings)"
    tail -40 "$build/$target.log"
  fi
done
exit $status
