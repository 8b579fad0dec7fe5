#!/usr/bin/env bash
# Sets up the machine, then builds and runs the whole test suite twice: a plain build (every
# test, the slow data-safety and kill tests included) and an AddressSanitizer +
# UndefinedBehaviorSanitizer build (without the slow ones); then fuzzes every reader of
# outside text for a bounded time (scripts/fuzz.sh); then builds the browser edition (its
# libraries from the machine's cache) and runs its browser suite in headless Chromium
# (scripts/web.sh test). Ends with one line of totals.
# Warnings stop the build in CI (CI=true) or with TOVELIN_WERROR=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test

# Headless whatever the terminal: the tests draw offscreen, and with a display but no session
# bus SDL's D-Bus start would make libdbus launch a bus through X11, whose memory the leak
# checker of the sanitizer build then reports.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY
jobs="$(nproc)"
werror="${TOVELIN_WERROR:-OFF}"
if [ "${CI:-}" = true ]; then werror=ON; fi
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

# Runs one ctest suite and keeps its summary line ("100% tests passed, 0 tests failed out
# of 444"); a suite with no tests at all fails.
run_suite() {
  local name="$1"; shift
  local status=0
  ctest --output-on-failure --no-tests=error -j "$jobs" "$@" | tee "$logs/$name" || status=$?
  return "$status"
}
# "passed failed" of a suite's summary; "0 0" when it never reached one.
suite_counts() {
  local line
  line="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$logs/$1" | tail -n 1)" || true
  if [ -z "$line" ]; then echo "0 0"; return; fi
  local failed total
  failed="$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")"
  total="$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")"
  echo "$((total - failed)) $failed"
}

# The same options every time, whatever an earlier `play.sh` or a hand-made configure left in
# build/: line tables (-g1) build much faster than full debug information and are enough for
# stack traces.
echo "== plain build =="
begin=$SECONDS
bash scripts/build.sh build -DTOVELIN_TESTS=ON -DTOVELIN_BENCH=ON -DTOVELIN_SANITIZE=OFF \
  -DTOVELIN_WERROR="$werror" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
failed=0
run_suite plain --test-dir build || failed=1
plain_seconds=$((SECONDS - begin))

echo "== sanitizer build =="
begin=$SECONDS
bash scripts/build.sh build-asan -DTOVELIN_TESTS=ON -DTOVELIN_SANITIZE=ON -DTOVELIN_BENCH=OFF \
  -DTOVELIN_WERROR="$werror" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite sanitizer --test-dir build-asan -LE slow || failed=1
asan_seconds=$((SECONDS - begin))

echo "== fuzzing =="
begin=$SECONDS
fuzz="every reader held"
bash scripts/fuzz.sh || { failed=1; fuzz="a reader FAILED"; }
fuzz_seconds=$((SECONDS - begin))

echo "== browser edition =="
begin=$SECONDS
# The page is built once; the desktop game of the plain build paints the references.
status=0
TOVELIN_WERROR="$werror" bash scripts/web.sh test 2>&1 | tee "$logs/browser" || status=$?
if [ "$status" -ne 0 ]; then failed=1; fi
browser_seconds=$((SECONDS - begin))

read -r plain_passed plain_failed < <(suite_counts plain)
read -r asan_passed asan_failed < <(suite_counts sanitizer)
read -r browser_passed browser_failed < <(suite_counts browser)
# A browser edition that did not build counts as its one test failed.
if [ "$status" -ne 0 ] && [ "$browser_failed" -eq 0 ]; then browser_failed=1; fi
echo "== totals =="
echo "plain suite, every test: $plain_passed passed, $plain_failed failed (build and run: ${plain_seconds} s)"
echo "sanitizer suite, slow tests left out: $asan_passed passed, $asan_failed failed (${asan_seconds} s)"
echo "fuzzing: $fuzz (${fuzz_seconds} s)"
echo "browser suite, the page in headless Chromium: $browser_passed passed, $browser_failed failed" \
  "(build and run: ${browser_seconds} s)"
echo "tests: $((plain_passed + asan_passed + browser_passed)) passed," \
  "$((plain_failed + asan_failed + browser_failed)) failed" \
  "(the whole plain suite, the sanitizer suite and the browser suite; fuzzing: $fuzz)"
exit "$failed"
