#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, clang + libFuzzer + ASan/UBSan) and runs each one for a
# bounded time on seeds made from the shipped assets. Fails when a target finds a crash,
# a hang, a leak or a broken promise of its reader. Usage: fuzz.sh [SECONDS_PER_TARGET]
# Findings are kept in build-fuzz/findings/ (the input that failed, for a rerun:
# build-fuzz/fuzz_NAME FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${TOVELIN_FUZZ_SECONDS:-10}}"
dir=build-fuzz

generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S fuzz -B "$dir" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
fi
# At most eight jobs: the machine may be shared.
jobs="$(nproc)"
if ((jobs > 8)); then jobs=8; fi
cmake --build "$dir" -j "$jobs"

# Seeds: the shipped text assets plus the hand-made ones in fuzz/seeds/.
seeds="$dir/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{stage,save,cloud,strings,sounds,script} "$dir/findings"
for n in 001 002 010 100 250 500 999 1000; do
  cp "assets/96_PipeInGame/01_MapData/PM_$n.json" "$seeds/stage/" 2>/dev/null || true
done
cp fuzz/seeds/stage/* "$seeds/stage/"
cp fuzz/seeds/save/* "$seeds/save/"
# Cloud seeds: a first byte 1 has the target code the rest in Base64, 0 takes it as it is.
for f in fuzz/seeds/save/*; do
  { printf '\001'; cat "$f"; } >"$seeds/cloud/plain-$(basename "$f")"
  { printf '\000'; base64 -w0 "$f"; } >"$seeds/cloud/coded-$(basename "$f")"
done
cp assets/00_Data/string_json.json "$seeds/strings/"
cp assets/01_Sound/sounds_list.json "$seeds/sounds/"
cp fuzz/seeds/script/* tests/e2e/*.script "$seeds/script/"

# target  seed folder  dictionary
targets=(
  "stage_file stage json"
  "save_text save json"
  "save_store save json"
  "cloud_text cloud json"
  "string_table strings json"
  "sound_list sounds json"
  "script script script"
)

run_one() {
  local name="$1" seed="$2" dict="$3"
  local work="$dir/corpus/$name"
  mkdir -p "$work"
  # New inputs go to the first folder (kept between local runs); the seeds are only read.
  if "$dir/fuzz_$name" "$work" "$seeds/$seed" \
      -dict="fuzz/$dict.dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -seed=1 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/$name-" >"$dir/fuzz_$name.log" 2>&1; then
    echo "fuzz: $name ok ($(grep -o 'stat::number_of_executed_units: *[0-9]*' \
      "$dir/fuzz_$name.log" | grep -o '[0-9]*$') runs in ${seconds}s)"
  else
    echo "fuzz: $name FAILED, see $dir/fuzz_$name.log"
    tail -n 40 "$dir/fuzz_$name.log"
    return 1
  fi
}

# As many targets at a time as there are jobs.
failed=0
pids=()
for t in "${targets[@]}"; do
  # shellcheck disable=SC2086
  run_one $t &
  pids+=($!)
  if ((${#pids[@]} >= jobs)); then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
if ((failed)); then
  echo "fuzz: a reader failed; the inputs are in $dir/findings/"
  exit 1
fi
echo "fuzz: every reader held"
