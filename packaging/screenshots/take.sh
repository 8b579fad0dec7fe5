#!/usr/bin/env bash
# Takes the software centre's pictures with the game's own `shot` command, headless, from a
# fresh data folder: the lobby, a classic stage and a rotation stage (720 x 1280 each).
# Usage: packaging/screenshots/take.sh [GAME_BINARY]   (default: build/app/tovelin)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "${1:-$here/../../build/app/tovelin}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TOVELIN_HOME="$work/home" TOVELIN_SEED=1
cd "$work"
"$game" --script "$here/lobby.script"
"$game" --mode classic --stage 40 --script "$here/stage.script"
mv stage.png "$here/classic.png"
"$game" --mode rotation --stage 120 --script "$here/stage.script"
mv stage.png "$here/rotation.png"
mv lobby.png "$here/lobby.png"
echo "screenshots: lobby.png classic.png rotation.png in $here"
