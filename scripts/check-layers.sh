#!/usr/bin/env bash
# The layering rules: which folders may include which. A line per broken rule; exits 1 on any.
#   - the engine (platform/) includes no game header, and its modules only the modules listed below;
#   - the game half (core, game, ui, meta, services) includes the engine, and of itself only what its
#     rules below allow; none of it includes the app or the tools.
# Usage: check-layers.sh [ROOT]   (ROOT: the source tree, by default the one holding this script)
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2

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
  [i18n]="log"
  [ui]="content i18n input log render run scene time tween"
  [skeleton]="content log render run scene time tween ui"
  [sdk]="content i18n input log render run scene storage time tween ui"
  [video]="content log render run scene time ui"
  [frontend]="audio content i18n input log net physics render run scene skeleton storage time tween ui"
)

# The game half: each folder and the folders of the game it may include, one way.
declare -A game_allowed=(
  [core]=""
  [services]="core"
  [game]="core services"
  [ui]="core services"
  [meta]="core services"
)
# The cycles the game's design needs, allowed both ways. Its controllers reach each other through
# their static instances, which is why they share one library.
cycles=(
  "game ui"   # the board fills and fades the gameplay screen's bar; the screens call the game controller
  "game meta" # the game controller opens the shop, room and daily popups; the room popup loads levels
  "ui meta"   # the screens open the meta popups, which are built on the screens' bases
)

status=0
fail() { echo "layering: $*"; status=1; }

for cycle in "${cycles[@]}"; do
  read -r a b <<<"$cycle"
  game_allowed[$a]+=" $b"
  game_allowed[$b]+=" $a"
done

# Includes of one folder: "file:line:#include ..." lines.
includes() { grep -rn --include='*.h' --include='*.cpp' '^#include "' "$1"; }
target_of() {
  local t=${1#*\"}
  echo "${t%%\"*}"
}

for dir in platform/*/; do
  [ -d "$dir" ] || continue
  module=$(basename "$dir")
  if [[ ! -v allowed[$module] ]]; then
    fail "platform/$module is a module with no rule in scripts/check-layers.sh"
    continue
  fi
  while IFS=: read -r file _ include; do
    target=$(target_of "$include")
    case "$target" in
      platform/*)
        dep=${target#platform/}
        dep=${dep%%/*}
        [ "$dep" = "$module" ] && continue
        [[ " ${allowed[$module]} " == *" $dep "* ]] || fail "$file includes $target (platform/$module may use: ${allowed[$module]:-nothing})"
        ;;
      core/* | game/* | ui/* | meta/* | services/* | app/* | tools/*)
        fail "$file includes $target: the engine includes no game header"
        ;;
    esac
  done < <(includes "$dir")
done

for folder in core game ui meta services; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file _ include; do
    target=$(target_of "$include")
    dep=${target%%/*}
    [ "$dep" = "$folder" ] && continue
    case "$dep" in
      platform) ;;
      app | tools) fail "$file includes $target: the game never includes the $dep" ;;
      core | game | ui | meta | services)
        [[ " ${game_allowed[$folder]} " == *" $dep "* ]] ||
          fail "$file includes $target ($folder may use: ${game_allowed[$folder]:-the engine only})"
        ;;
    esac
  done < <(includes "$folder")
done

[ "$status" = 0 ] && echo "layering: every include keeps to its layer"
exit $status
