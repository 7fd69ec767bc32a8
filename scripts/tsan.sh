#!/usr/bin/env bash
# Builds the ad adapters and their thread tests alone with ThreadSanitizer and runs them; any race
# report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S tests/tsan -B build-tsan "${launcher[@]}" >/dev/null
cmake --build build-tsan -j"${SLOTFIT_JOBS:-6}" >/dev/null
TSAN_OPTIONS="halt_on_error=1 exitcode=66 suppressions=$PWD/tests/tsan/suppressions.txt ${TSAN_OPTIONS:-}" build-tsan/slotfit_tsan_tests
