#!/usr/bin/env bash
# CPU of the whole game process while the main menu sits idle in a window on a virtual display.
# Usage: bench/idle-cpu.sh [path/to/slotfit] [seconds]   (prints "idle_cpu_percent N")
set -euo pipefail
cd "$(dirname "$0")/.."
GAME="${1:-build/slotfit}"
SECONDS_MEASURED="${2:-10}"
command -v Xvfb >/dev/null || { echo "idle-cpu: Xvfb is missing (scripts/setup.sh installs it)" >&2; exit 1; }
[ -x "$GAME" ] || { echo "idle-cpu: no game at $GAME" >&2; exit 1; }

DIR="$(mktemp -d)"
XPID=""
GPID=""
cleanup() {
  [ -n "$GPID" ] && kill "$GPID" 2>/dev/null && wait "$GPID" 2>/dev/null || true
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null && wait "$XPID" 2>/dev/null || true
  rm -rf "$DIR"
}
trap cleanup EXIT

# A returning player: a first run passes the first launch, so the window opens on the main menu.
"$GAME" --headless --seconds 9 --data-dir "$DIR/data" >/dev/null 2>&1

# A free display number.
N=99
while [ -e "/tmp/.X11-unix/X$N" ] || [ -e "/tmp/.X$N-lock" ]; do N=$((N + 1)); done
Xvfb ":$N" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$N" ] && break; sleep 0.1; done

DISPLAY=":$N" "$GAME" --data-dir "$DIR/data" >/dev/null 2>&1 &
GPID=$!
sleep 10  # the loading screen, then the menu settles
ticks() { awk '{ print $14 + $15 }' "/proc/$GPID/stat"; }
HZ="$(getconf CLK_TCK)"
t0="$(ticks)"
s0="$(date +%s.%N)"
sleep "$SECONDS_MEASURED"
t1="$(ticks)"
s1="$(date +%s.%N)"
awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$HZ" \
  'BEGIN { printf "idle_cpu_percent %.2f\n", (b - a) / hz / (e - s) * 100 }'
