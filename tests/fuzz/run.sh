#!/usr/bin/env bash
# Builds the skin reader's fuzz target with clang and runs it for a bounded
# number of inputs, seeded with the committed corpus and the embedded skin:
#   run.sh BUILD_DIR SEED_BLOCK
# DAIXI_FUZZ_RUNS inputs (200,000 by default), for at most
# DAIXI_FUZZ_SECONDS (120 by default; 0: no limit). New inputs that reach new
# code stay in BUILD_DIR/corpus; "libFuzzer -merge=1 corpus BUILD_DIR/corpus"
# keeps the ones worth committing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seed=$2
runs=${DAIXI_FUZZ_RUNS:-200000}
seconds=${DAIXI_FUZZ_SECONDS:-120}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null
corpus="$build/corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$here"/corpus/* "$corpus/"
rm -f "$build"/crash-* "$build"/leak-* "$build"/oom-* "$build"/timeout-*
# The embedded skin as the program stores it (first byte 0: a stored block).
{ printf '\x00'; cat "$seed"; } >"$corpus/block"
export QT_QPA_PLATFORM=offscreen
"$build/fuzz_skin_reader" -runs="$runs" -max_len=70000 -max_total_time="$seconds" -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/" "$corpus" 2>&1 |
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' || true
# A crash leaves its input as an artifact and fails the run.
! ls "$build"/crash-* "$build"/leak-* "$build"/oom-* "$build"/timeout-* >/dev/null 2>&1
