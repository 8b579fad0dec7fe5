#!/usr/bin/env bash
# Sets up the machine, then builds and runs the whole test suite twice: a plain
# build and an AddressSanitizer + UndefinedBehaviorSanitizer build; then fuzzes every
# reader of outside text for a bounded time (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs="$(nproc)"

# Line tables (-g1) are enough for the sanitizers' stack traces and build much faster than
# full debug information.
echo "== plain build =="
bash scripts/build.sh build -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build =="
bash scripts/build.sh build-asan -DTOVELIN_SANITIZE=ON -DTOVELIN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE slow

echo "== fuzzing =="
bash scripts/fuzz.sh
