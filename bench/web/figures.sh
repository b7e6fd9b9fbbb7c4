#!/usr/bin/env bash
# The page's figures: its download size (WebAssembly and JavaScript, gzip -9), the time from
# navigation to the title in headless Chromium (median of 5), and a turn on the crowded great
# hall as WebAssembly (under node, instrumented like the page) beside the native bench_turn.
#   bench/web/figures.sh [DESKTOP_BUILD]     (default build/; the page from scripts/web)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
host="$(cd "${1:-$root/build}" && pwd)"
site="$root/build-web/site"
cd "$root"

export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
"$root/scripts/web" --build --host-build "$host" > /dev/null
cmake --build build-web --target web_bench_turn > /dev/null
cmake --build "$host" --target bench_turn > /dev/null

total=0
for f in vestmoor_web.wasm vestmoor_web.js vestmoor.js; do
  size=$(gzip -9c "$site/$f" | wc -c)
  total=$((total + size))
  printf '%-20s %8d bytes gzip\n' "$f" "$size"
done
awk -v t="$total" 'BEGIN { printf "%-20s %8d bytes gzip (%.2f MB)\n", "together", t, t / 1048576 }'

(cd tests/web && npm ci --no-audit --no-fund > /dev/null)
VESTMOOR_SITE="$site" VESTMOOR_BINARY_DIR="$host" node bench/web/navigation.mjs

wasm=$(node build-web/src/web/web_bench_turn.js 2>/dev/null)
native=$("$host/bench/bench_turn" --benchmark_filter=BM_DoTurn --benchmark_format=csv 2>/dev/null |
  awk -F, '/BM_DoTurn/ { print $3 }')
echo "a turn on the great hall: wasm ${wasm} us (median of 21 batches), native bench_turn ${native} us"
awk -v w="$wasm" -v n="$native" 'BEGIN { printf "ratio wasm / native: %.2f\n", w / n }'
