#!/usr/bin/env bash
# Reads every #include of the game and engine sources and fails when one crosses the
# layering drawn in docs/architecture.md: the rules at the bottom depend on nothing, the
# scenes never include each other, only the SDL backend includes SDL, and the game reaches
# the platform's services through their interfaces, never through the desktop stand-ins.
# Usage: check_layers.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# The folders each folder may include from (besides itself); "-" means nothing else.
declare -A allowed=(
  [core]="-"
  [platform]="-"
  [platform/sdl]="platform"
  [platform/headless]="platform"
  [platform/desktop]="platform"
  [platform/web]="platform platform/sdl platform/desktop"
  [data]="core platform"
  [services]="core data platform"
  [screens]="core data platform services"
  [lobby]="core data platform services screens"
  [ingame]="core data platform services screens"
  [editor]="core data platform services screens"
  [app]="*"
)
# Folders whose files may include SDL's headers.
sdl_allowed="platform/sdl platform/web"

failures=0
fail() {
  echo "layering: $1"
  failures=$((failures + 1))
}

# The folder a file belongs to: the longest key of `allowed` that is a prefix of its path.
folder_of() {
  local path="$1" best=""
  for folder in "${!allowed[@]}"; do
    if [[ "$path" == "$folder/"* && ${#folder} -gt ${#best} ]]; then best="$folder"; fi
  done
  echo "$best"
}

while IFS= read -r file; do
  own="$(folder_of "$file")"
  [ -n "$own" ] || continue
  rules="${allowed[$own]}"
  while IFS=: read -r line text; do
    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      target="${BASH_REMATCH[1]}"
      [ "$rules" = "*" ] && continue
      used="$(folder_of "$target")"
      [ -z "$used" ] && continue  # a file of no checked folder (generated, third party)
      [ "$used" = "$own" ] && continue
      ok=0
      for folder in $rules; do
        if [ "$folder" = "$used" ]; then ok=1; fi
      done
      ((ok)) || fail "$file:$line includes \"$target\": $own/ may not use $used/"
    elif [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(SDL[^>]*)\> ]]; then
      ok=0
      for folder in $sdl_allowed; do
        if [ "$folder" = "$own" ]; then ok=1; fi
      done
      ((ok)) || fail "$file:$line includes <${BASH_REMATCH[1]}>: only $sdl_allowed include SDL"
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find "${!allowed[@]}" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) \
           2>/dev/null | sort)

if ((failures)); then
  echo "layering: $failures include(s) cross the layers (see docs/architecture.md)"
  exit 1
fi
echo "layering: every include keeps to its layer"
