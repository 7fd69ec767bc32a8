#!/usr/bin/env bash
# Sets up and builds the browser build (scripts/web-setup.sh), then plays it in headless Chromium:
# level 1 won by touch, the progress found again after a reload, and progress carried from the desktop
# game into the browser and back (web/test/play.mjs). Needs the desktop build in build/ (./test makes
# it). Its pictures and figures land in build-web/test/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/slotfit ]; then
  echo "web-test: build the desktop game into build/ first (./test, or the README's build command)" >&2
  exit 1
fi
scripts/web-setup.sh
OUT=build-web/test
rm -rf "$OUT"
mkdir -p "$OUT/desktop"
# Desktop progress to take along: three levels won, then exported.
build/slotfit --data-dir "$OUT/desktop/from" --autoplay 1-3 >"$OUT/desktop/autoplay.log" 2>&1
build/slotfit --data-dir "$OUT/desktop/from" --export-progress "$OUT/desktop/progress.json" >>"$OUT/desktop/autoplay.log" 2>&1

node web/test/play.mjs build-web/page "$OUT" build-web/node "$OUT/desktop/progress.json"

# And back: the browser's download imports into a fresh desktop folder with the level and coins it had.
build/slotfit --data-dir "$OUT/desktop/back" --import-progress "$OUT/downloads/slotfit-progress.json" >"$OUT/desktop/back.log" 2>&1 ||
  { tail -5 "$OUT/desktop/back.log"; exit 1; }
build/slotfit --data-dir "$OUT/desktop/back" --export-progress "$OUT/desktop/back.json" >>"$OUT/desktop/back.log" 2>&1 ||
  { tail -5 "$OUT/desktop/back.log"; exit 1; }
node -e '
  const fs = require("fs");
  const [result, back] = process.argv.slice(1).map((f) => JSON.parse(fs.readFileSync(f, "utf8")));
  const got = { level: back.values.ints.CurrentLevelKey, coins: back.values.ints.CoinKey };
  const ok = got.level === result.progress.level && got.coins === result.progress.coins;
  console.log(`${ok ? "ok  " : "FAIL"} the browser progress imports into the desktop game: ` +
              `level ${got.level}, coins ${got.coins} (browser: level ${result.progress.level}, coins ${result.progress.coins})`);
  process.exit(ok ? 0 : 1);
' "$OUT/result.json" "$OUT/desktop/back.json"
