#!/usr/bin/env bash
# Every project header compiles on its own: each in a translation unit of its own that includes only
# it, without the precompiled header, syntax only, in parallel. The compiler and flags are the test
# sources' from the build's compile database (so every include folder is known). A line per header
# that fails, with the compiler's first errors; exits 1 on any.
set -uo pipefail
build="$(cd "${1:?usage: check-headers.sh BUILD_DIR}" && pwd)"
cd "$(dirname "$0")/.."
root="$(pwd)"

# The test sources build in batches (generated files under the target's folder), so the command is found
# by the target's object folder.
line=$(jq -r \
  'first(.[] | select(.file | test("/slotfit_tests\\.dir/.*_cxx\\.cxx$|/tests/.*\\.cpp$"))) | .command // (.arguments | @sh)' \
  "$build/compile_commands.json")
eval "all=($line)"
# The test sources' command without its output, input and precompiled header (which comes as
# -include FILE, or as -Xclang pairs).
command=()
skip=0
for a in "${all[@]}"; do
  if [ "$skip" = 1 ]; then skip=0; continue; fi
  case "$a" in
    -o | -c | -include | -MF | -MT | -MQ | -Xclang) skip=1 ;;
    -Winvalid-pch | -MD | -MMD | *.cpp | *.cxx) ;;
    *) command+=("$a") ;;
  esac
done
[ "${#command[@]}" -gt 0 ] || { echo "headers: no compile command for a test source in $build"; exit 1; }

check() {
    local header="$1"
    shift
    local out
    if ! out=$(printf '#include "%s"\n' "$header" | "$@" -Werror -fsyntax-only -x c++ - 2>&1); then
        echo "headers: $header does not compile on its own"
        echo "$out" | grep -m 5 'error' | sed 's/^/    /'
        return 1
    fi
}
export -f check

find platform core game ui meta services app tools tests fuzz bench -name '*.h' | sort |
    xargs -P "$(nproc)" -I{} bash -c 'check "$@"' _ {} "${command[@]}"
status=$?
[ "$status" = 0 ] && echo "headers: every header compiles on its own"
exit "$status"
