#!/usr/bin/env bash
# Measures the browser edition's build from cold: the libraries from Debian's source
# packages into a fresh cache, then the game, once on every core and once pinned to two
# cores (a small CI machine); then the cache's size and the page's files, raw and gzipped.
# The machine's own cache (~/.cache/tovelin-web) is not touched.
# Usage: measure.sh [OUT_DIR]   (default build-web-measure/)
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
out="$(realpath -m "${1:-build-web-measure}")"
rm -rf "$out"
mkdir -p "$out"
report="$out/report.txt"
TIMEFORMAT='%R s wall, %U s user, %S s system'

say() { echo "$*" | tee -a "$report"; }

measure() {
  local label="$1"; shift
  local pin=("$@")  # empty, or a taskset prefix
  local cache="$out/cache-$label" game="$out/game-$label" jobs
  jobs="$("${pin[@]}" nproc)"
  say "== $label: $jobs jobs, load average $(cut -d' ' -f1-3 /proc/loadavg) =="
  { time "${pin[@]}" /usr/bin/python3 scripts/web/deps.py --cache "$cache" --jobs "$jobs" \
      --prefixes-out "$out/prefixes-$label.txt" --timings-out "$out/deps-$label.json" \
      >"$out/deps-$label.log" 2>&1; } 2>"$out/time-deps-$label.txt"
  say "libraries: $(cat "$out/time-deps-$label.txt")"
  /usr/bin/python3 - "$out/deps-$label.json" <<'EOF' | tee -a "$report"
import json, sys
d = json.load(open(sys.argv[1]))
print("  sources fetched in %.1f s" % d["fetch_seconds"])
for name, t in d["libraries"].items():
    print("  %-14s %-26s %6.1f s" % (name, t["version"], t["seconds"]))
EOF
  { time { "${pin[@]}" emcmake cmake -S . -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTOVELIN_TESTS=OFF -DTOVELIN_BENCH=OFF \
        -DCMAKE_FIND_ROOT_PATH="$(cat "$out/prefixes-$label.txt")" &&
      "${pin[@]}" cmake --build "$game" -j "$jobs"; } >"$out/game-$label.log" 2>&1; } \
    2>"$out/time-game-$label.txt"
  say "game: $(cat "$out/time-game-$label.txt")"
  say "cache: $(du -sh "$cache" | cut -f1) ($(du -sh "$cache/lib" | cut -f1) libraries," \
    "$(du -sh "$cache/sources" | cut -f1) source packages)"
}

measure all-cores
measure two-cores taskset -c 0,1

say "== page files (build of every core) =="
for f in "$out/game-all-cores/page/"*; do
  say "$(printf '  %-14s %9d bytes raw %9d gzip -9' "$(basename "$f")" "$(stat -c %s "$f")" \
    "$(gzip -9 -c "$f" | wc -c)")"
done
echo "measure: report in $report"
