#!/usr/bin/env bash
# CPU of the whole game process on each screen, in a real window on a virtual display, driven as a
# player drives it (xdotool): level 1 in play, its win screen, the rewarded-video overlay, the rooms
# that the video's coins open, the level select, and the main menu. Each figure is /proc ticks over
# SECONDS of wall time.
# Usage: bench/screen-cpu.sh [path/to/slotfit] [seconds]   (prints "screen_cpu_percent SCREEN N" lines)
set -euo pipefail
cd "$(dirname "$0")/.."
GAME="$(realpath "${1:-build/slotfit}")"
SECONDS_MEASURED="${2:-8}"
for tool in Xvfb xdotool jq; do
  command -v "$tool" >/dev/null || { echo "screen-cpu: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
[ -x "$GAME" ] || { echo "screen-cpu: no game at $GAME" >&2; exit 1; }

DIR="$(mktemp -d)"
XPID=""
GPID=""
stop_game() { [ -n "$GPID" ] && kill "$GPID" 2>/dev/null && wait "$GPID" 2>/dev/null || true; GPID=""; }
cleanup() {
  stop_game
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null && wait "$XPID" 2>/dev/null || true
  rm -rf "$DIR"
}
trap cleanup EXIT

# Where level 1's bar items and their slots are, in design pixels, from the driver on a copy.
COORDS="$(printf '%s\n' '{"cmd":"advance","seconds":9}' \
  '{"cmd":"find","ref":"GameController.currentLevel.itemsShowInUI[0].itemInGameUI"}' \
  '{"cmd":"find","ref":"GameController.currentLevel.itemsShowInUI[1].itemInGameUI"}' \
  '{"cmd":"get","ref":"GameController.currentLevel.itemsShowInUI[0]","field":"name"}' \
  '{"cmd":"get","ref":"GameController.currentLevel.slots[0]","field":"targetItem"}' \
  '{"cmd":"find","ref":"GameController.currentLevel.slots[0]"}' \
  '{"cmd":"find","ref":"GameController.currentLevel.slots[1]"}' \
  | "$GAME" --drive --data-dir "$DIR/probe" 2>/dev/null)"
line() { sed -n "$1p" <<<"$COORDS"; }
item0="$(line 2 | jq -r '.screen | map(floor) | join(" ")')"
item1="$(line 3 | jq -r '.screen | map(floor) | join(" ")')"
name0="$(line 4 | jq -r '.value')"
target0="$(line 5 | jq -r '.value')"
slot0="$(line 6 | jq -r '.screen | map(floor) | join(" ")')"
slot1="$(line 7 | jq -r '.screen | map(floor) | join(" ")')"
if [ "${target0##*/}" != "$name0" ]; then tmp="$slot0"; slot0="$slot1"; slot1="$tmp"; fi

N=99
while [ -e "/tmp/.X11-unix/X$N" ] || [ -e "/tmp/.X$N-lock" ]; do N=$((N + 1)); done
Xvfb ":$N" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$N" ] && break; sleep 0.1; done
export DISPLAY=":$N"

start_game() {
  "$GAME" --data-dir "$DIR/data" >"$DIR/game.log" 2>&1 &
  GPID=$!
  WID=""
  for _ in $(seq 100); do
    WID="$(xdotool search --pid "$GPID" 2>/dev/null | head -1 || true)"
    [ -n "$WID" ] && break
    sleep 0.1
  done
  [ -n "$WID" ] || { echo "screen-cpu: the window did not open" >&2; exit 1; }
  # The window's client area is 540 x 960: half a design pixel.
  SCALE="$(xdotool getwindowgeometry "$WID" | awk '/Geometry/ { split($2, g, "x"); printf "%.4f", g[1] / 1080 }')"
}
at() { awk -v s="$SCALE" -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", x * s, y * s }'; }
drag() {  # design x0 y0 x1 y1
  local a b
  a="$(at "$1" "$2")"; b="$(at "$3" "$4")"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$WID" $a mousedown 1
  for k in 1 2 3 4 5 6 7 8; do
    local x y
    x=$(( ${a% *} + (${b% *} - ${a% *}) * k / 8 )); y=$(( ${a#* } + (${b#* } - ${a#* }) * k / 8 ))
    sleep 0.05
    xdotool mousemove --window "$WID" "$x" "$y"
  done
  sleep 0.1
  xdotool mouseup 1
}
click_ref() {  # an object path of the main scene, clicked at its centre
  local xy
  xy="$(printf '{"cmd":"find","ref":"%s"}\n' "$1" | "$GAME" --drive --data-dir "$DIR/probe2" 2>/dev/null | jq -r '.screen | map(floor) | join(" ")')"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$WID" $(at $xy) click 1
}
# A row measures the screen it names only if that screen opened: a step that lands elsewhere (a popup
# in the way) would measure whatever is left showing.
MARK=0
mark() { MARK="$(wc -l <"$DIR/game.log")"; }
opened() {  # the line the screen logs when it opens, since the last mark
  tail -n "+$((MARK + 1))" "$DIR/game.log" | grep -aqF "$1" ||
    { echo "screen-cpu: no \"$1\" in the game's log: the steps went astray" >&2; exit 1; }
}
measure() {  # screen name [seconds]
  local hz t0 t1 s0 s1
  hz="$(getconf CLK_TCK)"
  t0="$(awk '{ print $14 + $15 }' "/proc/$GPID/stat")"; s0="$(date +%s.%N)"
  sleep "${2:-$SECONDS_MEASURED}"
  t1="$(awk '{ print $14 + $15 }' "/proc/$GPID/stat")"; s1="$(date +%s.%N)"
  awk -v n="$1" -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$hz" \
    'BEGIN { printf "screen_cpu_percent %s %.2f\n", n, (b - a) / hz / (e - s) * 100 }'
}

# A first start opens level 1 after the loading screen.
start_game
sleep 10
measure level
# shellcheck disable=SC2086
drag $item0 $slot0
sleep 0.5
# shellcheck disable=SC2086
drag $item1 $slot1
sleep 9  # the win picture, the zoom, the win screen's entrance
measure win
mark
click_ref "Canvas/Win/Container/BtnGetIt"
sleep 0.5
measure video 3  # within the video's five-second countdown
sleep 2.5
xdotool key --window "$WID" Escape  # the video has ended and paid: Escape closes it
sleep 3  # the coins fly in; the first 200 coins earned open the room invitation over the win screen
sleep 2  # the invitation comes in under a fade
opened "RoomPopup.OnOpen"
measure rooms 3
xdotool key --window "$WID" Escape  # closes the rooms, back to the win screen
sleep 2
mark
click_ref "Canvas/Win/Container/BtnLevels"
sleep 3
opened "SelectLevel.OnOpen"
measure select
mark
xdotool key --window "$WID" Escape
sleep 3
opened "MainMenu.OnOpen"
measure menu
