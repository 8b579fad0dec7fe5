#!/usr/bin/env bash
# Configures and builds one build tree. Usage: build.sh [--target NAME]... DIR [cmake options...]
# A tree that exists is configured again with the options given (so a script can force its
# own), and only then built: every target, or the named ones.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=()
while [ "${1:-}" = "--target" ]; do
  targets+=(--target "$2")
  shift 2
done
dir="$1"; shift
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" "${generator[@]}" "$@"
else
  cmake -S . -B "$dir" "$@" >/dev/null
fi
jobs="$(nproc)"
cmake --build "$dir" -j "$jobs" "${targets[@]}"
