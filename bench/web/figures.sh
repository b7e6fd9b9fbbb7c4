#!/usr/bin/env bash
# The page's figures: its download size (WebAssembly and JavaScript, gzip -9), the time from
# navigation to the title in headless Chromium (median of 5), and a turn on the crowded great
# hall as WebAssembly (under node, instrumented like the page) beside the same timer built
# natively, the two alternated seven times in one run so both meet the same load, each pinned
# to the same processor (node's compiler threads otherwise move the figure by half).
#   bench/web/figures.sh [DESKTOP_BUILD]     (default build/; the page from scripts/web)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
host="$(cd "${1:-$root/build}" && pwd)"
site="$root/build-web/site"
cd "$root"

export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
"$root/scripts/web" --build --host-build "$host" > /dev/null
cmake --build build-web --target web_bench_turn > /dev/null
cmake --build "$host" --target web_turn_timer > /dev/null

total=0
for f in vestmoor_web.wasm vestmoor_web.js vestmoor.js; do
  size=$(gzip -9c "$site/$f" | wc -c)
  total=$((total + size))
  printf '%-20s %8d bytes gzip\n' "$f" "$size"
done
awk -v t="$total" 'BEGIN { printf "%-20s %8d bytes gzip (%.2f MB)\n", "together", t, t / 1048576 }'

(cd tests/web && npm ci --no-audit --no-fund > /dev/null)
VESTMOOR_SITE="$site" VESTMOOR_BINARY_DIR="$host" node bench/web/navigation.mjs

wasm_runs=()
native_runs=()
pin=()
if command -v taskset > /dev/null; then pin=(taskset -c "$(($(nproc) - 1))"); fi
for round in 1 2 3 4 5 6 7; do
  wasm_runs+=("$("${pin[@]}" node build-web/src/web/web_bench_turn.js 2>/dev/null)")
  native_runs+=("$("${pin[@]}" "$host/bench/web_turn_timer" 2>/dev/null)")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
wasm=$(median "${wasm_runs[@]}")
native=$(median "${native_runs[@]}")
echo "a turn on the great hall (us, each run the median of 21 batches of 200 turns):"
echo "  wasm   ${wasm_runs[*]}  median $wasm"
echo "  native ${native_runs[*]}  median $native"
awk -v w="$wasm" -v n="$native" 'BEGIN { printf "ratio wasm / native: %.2f\n", w / n }'
