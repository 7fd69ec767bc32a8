#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev liblz4-dev
  fonts-noto-color-emoji fonts-quicksand fonts-dejavu-core
  libglm-dev libbox2d-dev libsqlite3-dev nlohmann-json3-dev libspdlog-dev
  libcurl4-openssl-dev libcpp-httplib-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  xvfb xauth openbox xdotool jq util-linux bsdextrautils gettext
  clang libclang-rt-14-dev
)

source scripts/install-missing.sh
install_missing "${PACKAGES[@]}"

BUILD_TYPE="${BUILD_TYPE:-Release}"
cmake -S . -B build -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build build -j"$(nproc)"
