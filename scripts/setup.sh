#!/usr/bin/env bash
# Installs the Debian packages one use of Tovelin needs, by name. Usage:
#   setup.sh [PROFILE...]      (default: play)
#   play     build the game and play it
#   test     play + the test and benchmark libraries, clang and its fuzzing runtime, the
#            checkers of the menu entry and the software-centre file
#   package  play + what builds and checks the Debian package (lintian, fakeroot, Xvfb)
#   sounds   play + sox, which turns the synthesised sounds into OGG (tools/synth)
#   web      play + the browser edition's tools: the WebAssembly compiler, what fetches and
#            builds Debian source packages, the font subsetter, the browser and its driver
# Safe to run again: packages already present are skipped, so a set-up machine returns in
# well under a second.
set -euo pipefail

# What playing needs: the compiler, CMake, the libraries (libunibreak finds where lines may
# break in every script), the fonts of all six languages and
# the desktop notifications the reminders use.
PLAY=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libsqlite3-dev libunibreak-dev
  fonts-noto-core fonts-noto-cjk fontconfig libfontconfig-dev
  libnotify-bin
)
# libclang-rt-dev follows Debian's default clang, whatever its version.
TEST=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  appstream desktop-file-utils
  xvfb libxdamage-dev
)
PACKAGE=(
  dpkg-dev fakeroot lintian appstream desktop-file-utils
  xvfb xauth
)
SOUNDS=(sox libsox-fmt-all)
# SQLite makes its one-file form with the host compiler and tclsh; the browser tests drive
# Debian's Chromium through its driver and compare screenshots with PIL.
WEB=(
  emscripten binaryen dpkg-dev xz-utils tcl
  python3 python3-fonttools
  chromium chromium-driver python3-selenium python3-pil
)

profiles=("$@")
if ((${#profiles[@]} == 0)); then profiles=(play); fi
wanted=("${PLAY[@]}")
for profile in "${profiles[@]}"; do
  case "$profile" in
    play) ;;
    test) wanted+=("${TEST[@]}") ;;
    package) wanted+=("${PACKAGE[@]}") ;;
    sounds) wanted+=("${SOUNDS[@]}") ;;
    web) wanted+=("${WEB[@]}") ;;
    *)
      echo "setup: unknown profile '$profile' (play, test, package, sounds, web)" >&2
      exit 2
      ;;
  esac
done

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=()
  if [ "$(id -u)" -ne 0 ]; then SUDO=(sudo); fi
  "${SUDO[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
