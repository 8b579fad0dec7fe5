#!/usr/bin/env bash
# Remakes the game's sounds: builds the synthesiser, renders every clip as WAV into a
# scratch folder, and encodes each as OGG Vorbis into assets/01_Sound/.
# Usage: tools/synth/make_sounds.sh [BUILD_DIR]   (default: build-synth in the repository)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build-synth}"
out="$root/assets/01_Sound"
music_quality=4   # Vorbis quality: about 100 kbit/s for this stereo music
effect_quality=5  # short effects can afford more

command -v sox >/dev/null || { echo "make_sounds: sox is missing (bash scripts/setup.sh sounds installs it)" >&2; exit 1; }

cmake -S "$root/tools/synth" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target tovelin_synth >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf -- "$scratch"' EXIT
"$build/tovelin_synth" "$scratch"

mkdir -p -- "$out"
for wav in "$scratch"/*.wav; do
  name="$(basename -- "$wav" .wav)"
  quality="$effect_quality"
  if [[ "$name" == BGM_* ]]; then quality="$music_quality"; fi
  # -R: repeatable mode, so the same WAV gives the same OGG.
  sox -R -- "$wav" -C "$quality" -- "$out/$name.ogg"
  printf '%-15s %8d bytes\n' "$name.ogg" "$(stat -c %s -- "$out/$name.ogg")"
done
