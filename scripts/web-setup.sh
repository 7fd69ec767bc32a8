#!/usr/bin/env bash
# The browser build: installs what is missing (Debian's packages; puppeteer-core from the npm registry
# into build-web/node, for the browser test), builds the libraries once (scripts/web-libs.sh), then the
# page into build-web/page (index.html and its program, assets, icons and manifest, each large file
# also gzipped for the server).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

PACKAGES=(emscripten chromium dpkg-dev tcl librsvg2-bin fonts-quicksand fonts-dejavu-core gzip gettext)
command -v node >/dev/null || PACKAGES+=(nodejs)
command -v npm >/dev/null || PACKAGES+=(npm)
source scripts/install-missing.sh
install_missing "${PACKAGES[@]}"

# Emscripten's JS optimizer finds Debian's acorn only there.
export NODE_PATH=/usr/share/nodejs
JOBS="${JOBS:-6}"
export JOBS

# The test's driver, pinned by its lock file; it uses the system's Chromium and downloads no browser.
NODE_DIR=$ROOT/build-web/node
if ! cmp -s web/test/package-lock.json "$NODE_DIR/package-lock.json" || [ ! -d "$NODE_DIR/node_modules" ]; then
  mkdir -p "$NODE_DIR"
  cp web/test/package.json web/test/package-lock.json "$NODE_DIR/"
  (cd "$NODE_DIR" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

scripts/web-libs.sh

emcmake cmake -S . -B build-web/game -DCMAKE_BUILD_TYPE=Release \
  -DSLOTFIT_WEB_PREFIX="$ROOT/build-web/deps/prefix" -DSLOTFIT_WEB_PAGE="$ROOT/build-web/page" >/dev/null
cmake --build build-web/game -j"$JOBS"

for f in build-web/page/index.js build-web/page/index.wasm build-web/page/index.data build-web/page/index.html; do
  [ "$f.gz" -nt "$f" ] || gzip -9 -k -f "$f"
done
