#!/usr/bin/env bash
# The layering rules: which folders may include which. A line per broken rule; exits 1 on any.
#   - the engine (platform/) includes no game header, and its modules only the modules listed below;
#   - the game (core, game, ui, meta, services) never includes the app.
set -uo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [run]=""
  [log]=""
  [time]="log run"
  [scene]="log run time"
  [content]="log run scene time"
  [storage]="log run time"
  [tween]="content log run scene time"
  [input]="log run scene time"
  [net]="log run"
  [physics]="content log run scene time"
  [audio]="content log run scene time"
  [render]="content log run scene time tween"
  [ui]="content input log render run scene time tween"
  [skeleton]="content log render run scene time tween ui"
  [sdk]="content input log render run scene storage time tween ui"
  [frontend]="audio content input log net physics render run scene skeleton storage time tween ui"
)

status=0
fail() { echo "layering: $*"; status=1; }

for dir in platform/*/; do
  module=$(basename "$dir")
  if [[ ! -v allowed[$module] ]]; then
    fail "platform/$module is a module with no rule in scripts/check-layers.sh"
    continue
  fi
  while IFS=: read -r file _ include; do
    target=${include#*\"}
    target=${target%%\"*}
    case "$target" in
      platform/*)
        dep=${target#platform/}
        dep=${dep%%/*}
        [ "$dep" = "$module" ] && continue
        [[ " ${allowed[$module]} " == *" $dep "* ]] || fail "$file includes $target (platform/$module may use: ${allowed[$module]:-nothing})"
        ;;
      core/* | game/* | ui/* | meta/* | services/* | app/* | tools/*)
        fail "$file includes the game header $target"
        ;;
    esac
  done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' "$dir")
done

for dir in core game ui meta services; do
  [ -d "$dir" ] || continue
  grep -rn --include='*.h' --include='*.cpp' '^#include "app/' "$dir" | while IFS= read -r line; do
    echo "layering: ${line%%:*} includes the app"
  done | grep . && status=1
done

[ "$status" = 0 ] && echo "layering: every include keeps to its layer"
exit $status
