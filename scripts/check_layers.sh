#!/usr/bin/env bash
# Reads every #include of the game and engine sources and fails when one crosses the
# layering drawn in docs/architecture.md: the rules at the bottom depend on nothing, the
# scenes never include each other, only the SDL and web backends include SDL, and the game
# reaches the platform's services through their interfaces, never the desktop stand-ins.
# Usage: check_layers.sh [SOURCE_ROOT]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# folder: the folders it may include from besides itself ("-" nothing else, "*" anything).
rules='
core: -
platform: -
platform/sdl: platform
platform/headless: platform
platform/desktop: platform
platform/web: platform platform/sdl platform/desktop
data: core platform
services: core data platform
screens: core data platform services
lobby: core data platform services screens
ingame: core data platform services screens
editor: core data platform services screens
stagemap: core data platform services screens
app: *
'
sdl_folders='platform/sdl platform/web'

folders=$(echo "$rules" | sed -n 's/^\([a-z/]*\):.*/\1/p')
# shellcheck disable=SC2086
files=$(find $folders -maxdepth 1 -type f \( -name "*.h" -o -name "*.cpp" \) 2>/dev/null | sort || true)
[ -n "$files" ] || { echo "layering: no sources found"; exit 1; }

# shellcheck disable=SC2086
grep -Hn '^[[:space:]]*#[[:space:]]*include' $files | awk -v rules="$rules" -v sdl="$sdl_folders" '
  BEGIN {
    n = split(rules, lines, "\n")
    for (i = 1; i <= n; i++) {
      if (lines[i] !~ /:/) continue
      split(lines[i], kv, ":")
      allowed[kv[1]] = kv[2]
    }
    split(sdl, s, " ")
    for (i in s) sdlok[s[i]] = 1
  }
  # The folder of a path: the longest rule folder that is a prefix of it.
  function folder(path,    f, best) {
    best = ""
    for (f in allowed)
      if (index(path, f "/") == 1 && length(f) > length(best)) best = f
    return best
  }
  {
    split($0, parts, ":")
    file = parts[1]; line = parts[2]
    text = substr($0, length(file) + length(line) + 3)
    own = folder(file)
    if (match(text, /"[^"]+"/)) {
      target = substr(text, RSTART + 1, RLENGTH - 2)
      if (allowed[own] ~ /\*/) next
      used = folder(target)
      if (used == "" || used == own) next
      if ((" " allowed[own] " ") ~ (" " used " ")) next
      printf "layering: %s:%s includes \"%s\": %s/ may not use %s/\n", file, line, target, own, used
      bad++
    } else if (match(text, /<SDL[^>]*>/)) {
      if (own in sdlok) next
      printf "layering: %s:%s includes %s: only %s include SDL\n", file, line, substr(text, RSTART, RLENGTH), sdl
      bad++
    }
  }
  END {
    if (bad) { printf "layering: %d include(s) cross the layers (see docs/architecture.md)\n", bad; exit 1 }
    print "layering: every include keeps to its layer"
  }'
