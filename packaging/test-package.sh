#!/usr/bin/env bash
# Builds the .deb, unpacks it into a clean folder and starts the unpacked game from there:
# test-package.sh BUILD/CPackConfig.cmake
set -euo pipefail
config="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/slotfit-package-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/out/*.deb)"
dpkg-deb -x "$deb" "$work/root"

# The control file declares the runtime libraries and fonts, each a real Debian package.
depends="$(dpkg-deb -f "$deb" Depends)"
declared() {
  local entry
  IFS=',' read -ra entries <<<"$depends"
  for entry in "${entries[@]}"; do
    entry="${entry// /}"
    [ "${entry%%(*}" = "$1" ] && return 0
  done
  return 1
}
for p in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libbox2d2 \
         libspdlog1.10 libcurl4 libavformat59 libavcodec59 libswscale6 fonts-noto-color-emoji \
         fonts-quicksand fonts-dejavu-core; do
  declared "$p" || fail "Depends lacks $p: $depends"
done
for p in ${depends//,/ }; do
  dpkg-query -W "$p" >/dev/null 2>&1 || fail "Depends names $p, which is not a package here"
done
# Every library the game links directly comes from a declared package.
libs="$(ldd "$work/root/usr/bin/slotfit")"
for soname in $(readelf -d "$work/root/usr/bin/slotfit" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  path="$(awk -v s="$soname" '$1 == s && $2 == "=>" {print $3}' <<<"$libs")"
  [ -n "$path" ] || fail "$soname is not found"
  owner="$(dpkg -S "$(realpath "$path")" 2>/dev/null | head -1 | cut -d: -f1 || true)"
  [ -n "$owner" ] || owner="$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1 || true)"
  [ -n "$owner" ] || fail "no package owns $path"
  declared "$owner" || fail "$soname comes from $owner, which Depends lacks"
done

for f in usr/bin/slotfit usr/share/slotfit/assets/Scenes/Main.json usr/share/applications/slotfit.desktop \
         usr/share/icons/hicolor/scalable/apps/slotfit.svg usr/share/icons/hicolor/256x256/apps/slotfit.png; do
  [ -e "$work/root/$f" ] || fail "the package lacks $f"
done
grep -q '^Exec=slotfit' "$work/root/usr/share/applications/slotfit.desktop" || fail "desktop entry has no Exec"
size="$(od -An -tu1 -j16 -N8 "$work/root/usr/share/icons/hicolor/256x256/apps/slotfit.png" | tr -s ' ')"
[ "$size" = " 0 0 1 0 0 0 1 0" ] || fail "the PNG icon is not 256 x 256:$size"

# The unpacked game runs from where it lies, on its own assets.
game="$work/root/usr/bin/slotfit"
assets="$work/root/usr/share/slotfit/assets"
run() { env -u SLOTFIT_ASSETS -u SLOTFIT_DATA_DIR -u DISPLAY -u WAYLAND_DISPLAY SLOTFIT_CACHE_DIR="$work/cache" "$game" "$@"; }
run --version | grep -q '^slotfit ' || fail "--version"
run --headless --seconds 1 --data-dir "$work/data" </dev/null >"$work/headless.out" 2>"$work/headless.err" ||
  { cat "$work/headless.err"; fail "headless run"; }
grep -qF "Assets: $assets" "$work/headless.err" || { cat "$work/headless.err"; fail "not the installed assets"; }
grep -q "Headless run over" "$work/headless.out" || { cat "$work/headless.out"; fail "headless output"; }
[ -f "$work/data/settings.db" ] || fail "no settings written"
run --check-content >"$work/check.out" 2>"$work/check.err" || { tail -20 "$work/check.err"; fail "check-content"; }
grep -qF "Assets: $assets" "$work/check.err" || fail "check-content did not use the installed assets"
echo "package ok: $(basename "$deb")"
