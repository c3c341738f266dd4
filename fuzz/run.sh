#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own build folder and runs each for a few seconds
# (first argument, default 5) on its seed corpus, fuzz/corpus/<target>/. New inputs go to a
# scratch folder, so the committed corpus only changes by hand. A crash fails the script and
# leaves the input that caused it in the build folder.
set -euo pipefail

seconds=${1:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PELMORA_FUZZ_BUILD:-$root/build-fuzz}

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPELMORA_FUZZ=ON -DPELMORA_UNIT_ONLY=ON >/dev/null

targets=()
for corpus in "$root"/fuzz/corpus/*/; do
  targets+=("$(basename "$corpus")")
done
ninja -C "$build" -j6 "${targets[@]}"

for target in "${targets[@]}"; do
  scratch=$(mktemp -d)
  echo "== $target for ${seconds}s"
  (cd "$build" && "./fuzz/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -print_final_stats=1 "$scratch" "$root/fuzz/corpus/$target")
  rm -rf "$scratch"
done
