#!/usr/bin/env bash
# Sets up what playing needs, builds the game and starts it. Extra arguments go to the game.
# It shares build/ with scripts/test.sh: the same compiler flags, so neither rebuilds the
# game after the other; a tree already set up for the tests keeps its test options.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
options=()
if [ ! -f build/CMakeCache.txt ]; then
  options=(-DTOVELIN_TESTS=OFF -DTOVELIN_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
           "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
fi
bash scripts/build.sh --target tovelin build "${options[@]}"
exec ./build/app/tovelin "$@"
