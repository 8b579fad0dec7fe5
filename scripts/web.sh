#!/usr/bin/env bash
# The browser edition. Usage:
#   web.sh build   builds the page into build-web/ (the libraries from Debian's source
#                  packages first, cached in ${TOVELIN_WEB_CACHE:-~/.cache/tovelin-web})
#   web.sh serve [PORT]   serves the page on this computer only, compressed as a web host
#                  sends it (default port 8080)
#   web.sh test    builds the page and the desktop game, then runs the browser test suite
#                  (headless Chromium plays classic stage 1; tests/web/browser_test.py)
#   web.sh measure [OUT]   first-load size and time to the first interactive lobby frame,
#                  and screenshots at phone and desktop sizes (scripts/web/measure_page.py)
#   web.sh shot URL_QUERY OUT.png [WIDTHxHEIGHT [PIXEL_RATIO]]   a headless Chromium
#                  screenshot of the page once its script is done or the lobby is ready
#                  (default 390x844 at 1; URL_QUERY "" or "?script=lobby&seed=1")
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-web
# Debian's emscripten finds its JavaScript helpers among Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs="$(nproc)"

build() {
  bash scripts/setup.sh web
  mkdir -p "$out"
  /usr/bin/python3 scripts/web/deps.py --jobs "$jobs" \
    --prefixes-out "$out/deps-prefixes.txt" --timings-out "$out/deps-timings.json"
  local prefixes
  prefixes="$(cat "$out/deps-prefixes.txt")"
  # Warnings stop the build where the test script asks (CI=true, TOVELIN_WERROR=ON).
  local werror="${TOVELIN_WERROR:-OFF}"
  if [ "${CI:-}" = true ]; then werror=ON; fi
  if [ ! -f "$out/CMakeCache.txt" ]; then
    emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTOVELIN_TESTS=OFF -DTOVELIN_BENCH=OFF -DCMAKE_FIND_ROOT_PATH="$prefixes" \
      -DTOVELIN_WERROR="$werror"
  else
    cmake -S . -B "$out" -DCMAKE_FIND_ROOT_PATH="$prefixes" -DTOVELIN_WERROR="$werror" >/dev/null
  fi
  cmake --build "$out" -j "$jobs"
  echo "web: the page is in $out/page/ (bash scripts/web.sh serve)"
}

serve() {
  local port="${1:-8080}"
  [ -f "$out/page/index.html" ] || { echo "web: build first (bash scripts/web.sh build)"; exit 1; }
  exec /usr/bin/python3 scripts/web/serve.py "$out/page" "$port"
}

# The desktop game paints the browser test's reference screenshots: the tree the test
# script built when there is one, else a game-only tree of its own.
desktop_game() {
  if [ -f build/CMakeCache.txt ]; then
    cmake --build build --target tovelin -j "$jobs" >&2
    echo "$PWD/build/app/tovelin"
  else
    bash scripts/build.sh --target tovelin build-desktop -DTOVELIN_TESTS=OFF \
      -DTOVELIN_BENCH=OFF -DTOVELIN_TOOLS=OFF >&2
    echo "$PWD/build-desktop/app/tovelin"
  fi
}

test_page() {
  build
  local game
  game="$(desktop_game)"
  cmake -S . -B "$out" "-DTOVELIN_DESKTOP_GAME=$game" >/dev/null
  ctest --test-dir "$out" --output-on-failure --no-tests=error -L browser
}

measure() {
  [ -f "$out/page/index.html" ] || build
  /usr/bin/python3 scripts/web/measure_page.py --page "$out/page" --out "${1:-$out/measure}"
}

shot() {
  [ -f "$out/page/index.html" ] || build
  /usr/bin/python3 scripts/web/measure_page.py --page "$out/page" --shot "$2" --query "$1" \
    --size "${3:-390x844}" --ratio "${4:-1}"
}

case "${1:-}" in
  build) build ;;
  serve) shift; serve "$@" ;;
  test) test_page ;;
  measure) shift; measure "$@" ;;
  shot) shift; shot "$@" ;;
  *) sed -n '2,13p' "$0"; exit 2 ;;
esac
