#!/usr/bin/env bash
# Sets up the machine, builds Tovelin and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DTOVELIN_TESTS=OFF -DTOVELIN_BENCH=OFF
exec ./build/app/tovelin "$@"
