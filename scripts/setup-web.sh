#!/usr/bin/env bash
# Installs the Debian packages the browser edition needs: the WebAssembly compiler, the
# tools that fetch, unpack and configure Debian source packages (SQLite makes its one-file
# form with the host compiler and tclsh), the fonts and their subsetter, and the browser
# and its driver for the browser tests.
# Safe to run again: packages already present are skipped.
set -euo pipefail

WEB_PACKAGES=(
  emscripten binaryen cmake ninja-build build-essential dpkg-dev xz-utils tcl
  python3 python3-fonttools fonts-noto-core fonts-noto-cjk
  chromium chromium-driver python3-selenium
)

missing=()
for pkg in "${WEB_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]})); then
  echo "setup-web: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
