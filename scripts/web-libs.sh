#!/usr/bin/env bash
# Builds the libraries the game links for WebAssembly from Debian's source packages, once: each one
# lands in build-web/deps/prefix and leaves a stamp, and a library with a stamp is never rebuilt.
# Sources come through a private apt configuration under build-web/deps/apt (a deb-src entry of its
# own), so the machine's apt sources stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
DEPS=$ROOT/build-web/deps
PREFIX=$DEPS/prefix
JOBS="${JOBS:-6}"
mkdir -p "$DEPS/src" "$DEPS/build" "$DEPS/stamps" "$PREFIX/include" "$PREFIX/lib"

APT=$DEPS/apt
APT_OPTS=(-o "Dir::Etc::SourceList=$APT/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o Debug::NoLocking=1)
apt_ready=0
source_of() {  # source_of PACKAGE: unpacks Debian's source of PACKAGE under deps/src, prints its folder
  local pkg=$1
  local dir
  dir=$(find "$DEPS/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1)
  if [ -z "$dir" ]; then
    if [ $apt_ready = 0 ]; then
      mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial"
      echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
        >"$APT/sources.list"
      apt-get "${APT_OPTS[@]}" -qq update >&2
      apt_ready=1
    fi
    (cd "$DEPS/src" && apt-get "${APT_OPTS[@]}" -qq source "$pkg" >/dev/null 2>&1) ||
      (cd "$DEPS/src" && apt-get "${APT_OPTS[@]}" source "$pkg" >&2)
    dir=$(find "$DEPS/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1)
  fi
  echo "$dir"
}

# Each library is compiled file by file with the flags its build would use here: their own build
# systems (CMake, configure) spend most of their time probing the compiler with test programs, each a
# full emcc link, while the sources carry a configuration for this platform or switch the rest off by
# macros.
compile_into() {  # compile_into NAME LIBRARY FLAGS... -- SOURCES...: each source to an object, in parallel
  local name=$1 library=$2
  shift 2
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  local build=$DEPS/build/$name
  rm -rf "$build" && mkdir -p "$build" && : >"$DEPS/build/$name.log"
  printf '%s\n' "$@" | xargs -P "$JOBS" -I{} sh -c \
    'src=$0 out=$1; shift; emcc -O2 "$@" -c "$src" -o "$out/$(echo "$src" | md5sum | cut -c1-12).o"' \
    {} "$build" "${flags[@]}" >>"$DEPS/build/$name.log" 2>&1 || return 1
  rm -f "$PREFIX/lib/$library" && emar rcs "$PREFIX/lib/$library" "$build"/*.o
}
lib() {  # lib NAME: builds NAME unless its stamp is there
  local name=$1
  [ -f "$DEPS/stamps/$name" ] && return 0
  echo "web-libs: building $name (log: build-web/deps/build/$name.log)"
  local start=$SECONDS
  if ! "build_$name"; then
    echo "web-libs: $name failed; the end of its log:" >&2
    tail -30 "$DEPS/build/$name.log" >&2
    exit 1
  fi
  touch "$DEPS/stamps/$name"
  echo "web-libs: $name done in $((SECONDS - start)) s"
}

build_zlib() {
  local src
  src=$(source_of zlib)
  compile_into zlib libz.a -DHAVE_UNISTD_H -DHAVE_STDARG_H -- \
    "$src"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c ||
    return 1
  cp "$src/zlib.h" "$src/zconf.h" "$PREFIX/include/"
}
build_png() {
  local src build=$DEPS/build/png-config
  src=$(source_of libpng1.6)
  mkdir -p "$build" && cp "$src/scripts/pnglibconf.h.prebuilt" "$build/pnglibconf.h"
  compile_into png libpng16.a -I"$build" -I"$PREFIX/include" -- \
    "$src"/png{,error,get,mem,pread,read,rio,rtran,rutil,set,trans,wio,write,wtran,wutil}.c || return 1
  cp "$src/png.h" "$src/pngconf.h" "$build/pnglibconf.h" "$PREFIX/include/"
}
build_lz4() {
  local src
  src=$(source_of lz4)/lib
  compile_into lz4 liblz4.a -- "$src"/{lz4,lz4hc,lz4frame,xxhash}.c || return 1
  cp "$src"/{lz4,lz4hc,lz4frame}.h "$PREFIX/include/"
}
build_box2d() {
  local src
  src=$(source_of box2d)
  compile_into box2d libbox2d.a -I"$src/include" -I"$src/src" -- $(find "$src/src" -name '*.cpp' | sort) || return 1
  rm -rf "${PREFIX:?}/include/box2d" && cp -r "$src/include/box2d" "$PREFIX/include/"
}
build_freetype() {
  # Every module of the default set, with the system zlib; no HarfBuzz, bzip2, Brotli or PNG.
  local src
  src=$(source_of freetype)
  compile_into freetype libfreetype.a -DFT2_BUILD_LIBRARY -DFT_CONFIG_OPTION_SYSTEM_ZLIB -I"$src/include" \
    -I"$PREFIX/include" -- "$src"/src/base/ft{system,debug,base,bbox,bdf,bitmap,cid,fstype,gasp,glyph,gxval,init,mm,otval,patent,pfr,stroke,synth,type1,winfnt}.c \
    "$src"/src/{autofit/autofit,bdf/bdf,cache/ftcache,cff/cff,cid/type1cid,gzip/ftgzip,lzw/ftlzw,pcf/pcf,pfr/pfr,psaux/psaux,pshinter/pshinter,psnames/psnames,raster/raster,sdf/sdf,sfnt/sfnt,smooth/smooth,svg/svg,truetype/truetype,type1/type1,type42/type42,winfonts/winfnt}.c || return 1
  rm -rf "${PREFIX:?}/include/freetype2" && mkdir -p "$PREFIX/include/freetype2" &&
    cp -r "$src/include/ft2build.h" "$src/include/freetype" "$PREFIX/include/freetype2/"
}
build_sqlite() {
  # The amalgamation is generated by the source tree's own tools (host compiler and tclsh), then
  # compiled for WebAssembly: one thread, no extension loading.
  local src build=$DEPS/build/sqlite
  src=$(source_of sqlite3)
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && "$src/configure" --disable-tcl >"$DEPS/build/sqlite.log" 2>&1 &&
     make sqlite3.c >>"$DEPS/build/sqlite.log" 2>&1 &&
     emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
       -DSQLITE_DEFAULT_MEMSTATUS=0 >>"$DEPS/build/sqlite.log" 2>&1 &&
     emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$PREFIX/include/")
}
build_sdl2() {
  local src s
  src=$(source_of libsdl2)
  s=$src/src
  # The core, the browser's drivers (audio, video, joystick, power, file system, locale, address
  # opening), the GLES2 and software renderers, and the stand-ins where the browser has none.
  compile_into sdl2 libSDL2.a -I"$src/include" -Wno-warn-absolute-paths -- \
    "$s"/*.c "$s"/{atomic,audio,cpuinfo,dynapi,events,file,haptic,joystick,locale,misc,power,render,sensor,stdlib,thread,timer,video,libm}/*.c \
    "$s"/audio/{disk,dummy,emscripten}/*.c "$s"/filesystem/emscripten/*.c "$s"/haptic/dummy/*.c \
    "$s"/joystick/emscripten/*.c "$s"/loadso/dlopen/*.c "$s"/locale/emscripten/*.c "$s"/misc/emscripten/*.c \
    "$s"/power/emscripten/*.c "$s"/render/{opengles2,software}/*.c "$s"/sensor/dummy/*.c "$s"/thread/generic/*.c \
    "$s"/timer/unix/*.c "$s"/video/{emscripten,yuv2rgb}/*.c || return 1
  rm -rf "${PREFIX:?}/include/SDL2" && mkdir -p "$PREFIX/include/SDL2" && cp "$src"/include/*.h "$PREFIX/include/SDL2/"
}
SATELLITE=(-DBUILD_SDL -I"$PREFIX/include" -I"$PREFIX/include/SDL2")
build_sdl2_image() {
  # PNG, SVG and BMP only, loaded by the linked libpng.
  local src
  src=$(source_of libsdl2-image)
  compile_into sdl2_image libSDL2_image.a "${SATELLITE[@]}" -DLOAD_PNG -DLOAD_SVG -DLOAD_BMP -DSDL_IMAGE_SAVE_PNG=1 \
    -DSDL_BUILD_MAJOR_VERSION=2 -DSDL_BUILD_MINOR_VERSION=6 -DSDL_BUILD_MICRO_VERSION=3 -- "$src"/IMG*.c || return 1
  cp "$src/SDL_image.h" "$PREFIX/include/SDL2/"
}
build_sdl2_ttf() {
  local src
  src=$(source_of libsdl2-ttf)
  compile_into sdl2_ttf libSDL2_ttf.a "${SATELLITE[@]}" -I"$PREFIX/include/freetype2" -DTTF_USE_HARFBUZZ=0 \
    -DSDL_BUILD_MAJOR_VERSION=2 -DSDL_BUILD_MINOR_VERSION=20 -DSDL_BUILD_MICRO_VERSION=1 -- "$src/SDL_ttf.c" || return 1
  cp "$src/SDL_ttf.h" "$PREFIX/include/SDL2/"
}
build_sdl2_mixer() {
  # The game's sounds are WAVE files: no codec library is needed.
  local src
  src=$(source_of libsdl2-mixer)
  compile_into sdl2_mixer libSDL2_mixer.a "${SATELLITE[@]}" -I"$src/include" -I"$src/src" -I"$src/src/codecs" \
    -DMUSIC_WAV -DSDL_BUILD_MAJOR_VERSION=2 -DSDL_BUILD_MINOR_VERSION=6 -DSDL_BUILD_MICRO_VERSION=2 -- \
    "$src"/src/*.c "$src"/src/codecs/{load_aiff,load_voc,mp3utils,music_wav}.c || return 1
  cp "$src/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
}
build_fmt() {
  # fmt's compiled part once, rather than its header-only form compiled again in every source.
  local src
  src=$(source_of fmtlib)
  compile_into fmt libfmt.a -std=c++20 -fexceptions -I"$src/include" -- "$src/src/format.cc"
}
build_headers() {
  # Header-only libraries: the same Debian packages the native build uses, copied into the prefix so
  # the web build never reads the host's /usr/include.
  local d
  for d in nlohmann glm spdlog fmt; do
    rm -rf "${PREFIX:?}/include/$d" && cp -r "/usr/include/$d" "$PREFIX/include/$d"
  done
}

export NODE_PATH=/usr/share/nodejs
for name in headers fmt zlib png lz4 box2d freetype sqlite sdl2 sdl2_image sdl2_ttf sdl2_mixer; do
  lib "$name"
done
