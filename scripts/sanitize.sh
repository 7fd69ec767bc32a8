#!/usr/bin/env bash
# The checked build: the libraries, the game and the whole test suite built with clang under the address
# and undefined-behaviour sanitizers (leak checker on, any finding fatal) into build-asan/, the suite run
# there, then each libFuzzer target run for FUZZ_SECONDS (20 by default) on a copy of its corpus.
# Benchmarks and tools are left out to keep the build affordable (-O1, line tables only).
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS="${FUZZ_SECONDS:-20}"
JOBS="${JOBS:-$(nproc)}"

CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_FLAGS="-O1" -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
  -DSLOTFIT_SANITIZE=ON -DSLOTFIT_FUZZ=ON >/dev/null
cmake --build build-asan -j"$JOBS"

# Findings stop the process with a report; the leak checker runs at every exit.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Compiling each header alone is the same check in either build: the Release suite has run it. Each
# shipped level's proof plays the same code on other content; the Release suite proves every level, so
# here every fifth one (levels ending in 0 or 5) checks that code under the sanitizers.
(cd build-asan && ctest --output-on-failure -j"$JOBS" --timeout 900 \
   -E '^headers_alone$|ShippedLevelTest\..*/Level[0-9]*[1-46-9]( |$)')

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for corpus in fuzz/corpus/*/; do
  target="$(basename "$corpus")"
  cp -r "$corpus" "$work/$target"
  echo "Fuzzing $target for ${FUZZ_SECONDS} s"
  budget=(-max_total_time="$FUZZ_SECONDS")
  (cd "$work" && "$OLDPWD/build-asan/$target" "${budget[@]}" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "$work/$target" 2>"$work/$target.log") || {
    tail -60 "$work/$target.log"
    # The input that failed outlives the work folder, to be replayed and kept in the corpus.
    mkdir -p build-asan/fuzz-findings
    cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* build-asan/fuzz-findings/ 2>/dev/null || true
    echo "Failing inputs of $target, if any: build-asan/fuzz-findings/" >&2
    echo "Fuzz target $target found a fault" >&2
    exit 1
  }
  grep -E "stat::number_of_executed_units|stat::new_units_added" "$work/$target.log" || true
done
