#!/usr/bin/env bash
# Sets up and builds the browser build (scripts/web-setup.sh), then plays it in headless Chromium:
# level 1 won by touch, the progress found again after a reload (web/test/play.mjs). Its pictures
# and figures land in build-web/test/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-setup.sh
rm -rf build-web/test
node web/test/play.mjs build-web/page build-web/test build-web/node
