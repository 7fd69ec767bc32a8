#!/usr/bin/env bash
# The long session under the address and undefined-behaviour sanitizers (build-asan/, made by
# scripts/sanitize.sh): every level RUNS times (20 by default) in one game with seeded extra input
# between levels (app/SoakInput), then the checks: the game exits 0 with no finding, no error line
# other than those in scripts/soak-expected-errors.txt, and the heap in use (less the bounded in-memory
# log record) grows by at most MAX_GROWTH_KB (5 MB) from the end of run 2 to the end of the last run.
#   scripts/soak.sh [--runs N] [--seed S] [--levels FROM-TO] [--build DIR]
#   scripts/soak.sh --kills N [--build DIR]   the kill test with N SIGKILLs during the same session
set -euo pipefail
cd "$(dirname "$0")/.."

runs=20 seed=1 levels="" build=build-asan kills=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --levels) levels="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --kills) kills="$2"; shift 2 ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
MAX_GROWTH_KB="${MAX_GROWTH_KB:-5120}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

if [ "$kills" -gt 0 ]; then
  # The kill test's binary is the suite's; each kill is checked as it happens.
  SLOTFIT_SOAK_KILLS="$kills" "$build/slotfit_tests" --gtest_filter='KillTest.KillsDuringTheSoakSession*'
  exit $?
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
start=$(date +%s)
set +e
"$build/slotfit" --autoplay $levels --soak "$runs" --seed "$seed" --data-dir "$work" \
  --clock 2027-01-05T10:00:00 >"$work/out.txt" 2>"$work/err.txt"
rc=$?
set -e
end=$(date +%s)
grep -E '^(Soak|Autoplay:)' "$work/out.txt" | tail -n 3 || true
echo "Wall time: $((end - start)) s"
fail=0
if [ "$rc" -ne 0 ]; then
  echo "soak.sh: the game exited $rc" >&2
  tail -n 40 "$work/err.txt" >&2
  grep -E 'not won|could not be opened' "$work/out.txt" | head -n 10 >&2 || true
  fail=1
fi
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/err.txt"; then
  echo "soak.sh: a sanitizer finding" >&2
  grep -m 5 -A 20 -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/err.txt" >&2
  fail=1
fi
unexpected="$(grep -F '[error]' "$work/err.txt" | grep -v -F -f scripts/soak-expected-errors.txt | sort | uniq -c | sort -rn || true)"
if [ -n "$unexpected" ]; then
  echo "soak.sh: error lines not on the expected list:" >&2
  echo "$unexpected" | head -n 20 >&2
  fail=1
fi
echo "Error lines on the expected list:"
grep -F '[error]' "$work/err.txt" | grep -F -f scripts/soak-expected-errors.txt | sort | uniq -c | sort -rn | head -n 20 || true
# The in-memory log record is bounded by design (8 MB); the growth counted is the heap's without it.
heap2="$(sed -n 's/^Soak run 2 of [0-9]*: heap [0-9]* KB, without the log record \([0-9]*\) KB.*/\1/p' "$work/out.txt")"
heapN="$(sed -n "s/^Soak run $runs of [0-9]*: heap [0-9]* KB, without the log record \([0-9]*\) KB.*/\1/p" "$work/out.txt")"
if [ -n "$heap2" ] && [ -n "$heapN" ]; then
  growth=$((heapN - heap2))
  echo "Heap in use after run 2: $heap2 KB, after run $runs: $heapN KB (growth $growth KB, at most $MAX_GROWTH_KB)"
  [ "$growth" -le "$MAX_GROWTH_KB" ] || { echo "soak.sh: the heap grew by $growth KB" >&2; fail=1; }
fi
exit "$fail"
