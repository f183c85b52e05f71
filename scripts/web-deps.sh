#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's source packages with
# emscripten, each into its own folder of a cache outside the build folder
# (${XDG_CACHE_HOME:-$HOME/.cache}/duskkitchen/web-deps/<package>_<version>), so
# a second build compiles only the game. Prints the folders, one a line, for
# the game's CMake. Needs a deb-src entry (scripts/install-deps.sh --web adds one).
set -euo pipefail
shopt -s inherit_errexit
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/web-env.sh
. "$root/scripts/web-env.sh"
cache=${DK_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/duskkitchen/web-deps}
jobs=${JOBS:-$(nproc)}
mkdir -p "$cache"
log() { echo "web-deps: $*" >&2; }

# The archive's URI, as the system's own entry names it.
archive_uri() {
  local uri
  uri=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  [ -n "$uri" ] || uri=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -1)
  [ -n "$uri" ] || { log "no Debian archive found in the apt sources"; exit 1; }
  echo "$uri"
}

# libunibreak 6.1 comes from the next release (bookworm's source answers 404):
# a private apt configuration for that suite leaves the system's lists untouched.
next_release_apt=()
setup_next_release() {
  [ ${#next_release_apt[@]} -gt 0 ] && return
  local dir=$cache/apt-next
  mkdir -p "$dir/lists/partial" "$dir/archives/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(archive_uri) trixie main" >"$dir/sources.list"
  next_release_apt=(-o "Dir::Etc::SourceList=$dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
                    -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir" -o "Dir::Cache::Archives=$dir/archives")
  [ -n "$(ls "$dir/lists" 2>/dev/null | grep -v partial)" ] || apt-get "${next_release_apt[@]}" -q update >&2
}

# Unpacks NAME's source (Debian's patches applied) into $cache/src and echoes
# "VERSION FOLDER". The newest version that downloads wins: a mirror may lack
# an update's sources.
fetch_source() { # NAME [APT-OPTIONS...]
  local name=$1 version dir; shift
  for version in $(apt-cache "$@" showsrc "$name" 2>/dev/null | sed -n 's/^Version: //p' | sort -Vru); do
    dir=$cache/src/${name}_${version#*:}
    if [ ! -f "$dir/.unpacked" ]; then
      rm -rf "$dir" "$dir.tmp"
      mkdir -p "$dir.tmp"
      if ! (cd "$dir.tmp" && apt-get "$@" source -q "$name=$version" >&2); then
        # apt keeps the files whose checksums matched the signed index: a mirror
        # that lacks only Debian's packaging still gives the upstream tarball.
        local orig
        orig=$(find "$dir.tmp" -maxdepth 1 -name "${name}_*.orig.tar.*" | head -1)
        if [ -z "$orig" ]; then
          log "$name $version: no source on the mirror, trying an older one"
          rm -rf "$dir.tmp"
          continue
        fi
        log "$name $version: only the upstream tarball is on the mirror; building it without Debian's changes"
        tar -xf "$orig" -C "$dir.tmp"
      fi
      mv "$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)" "$dir"
      rm -rf "$dir.tmp"
      touch "$dir/.unpacked"
    fi
    echo "${version#*:} $dir"
    return
  done
  log "no source of \"$name\" could be fetched (is there a deb-src entry? scripts/install-deps.sh --web adds one)"
  exit 1
}

# Cross-compiling finds libraries in our prefixes as well as in emscripten's.
cmake_common=(-G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
              -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH
              -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH)
cmake_build() { # SOURCE PREFIX ARGS...
  local src=$1 prefix=$2; shift 2
  emcmake cmake -S "$src" -B "$src/build-web" "${cmake_common[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >&2
  cmake --build "$src/build-web" -j "$jobs" >&2
  cmake --install "$src/build-web" >&2
}

declare -A prefix
# Builds NAME unless its folder for this version is complete; the step is build_NAME.
package() { # NAME [next]
  local name=$1 apt_opts=() found version src
  if [ "${2:-}" = next ]; then setup_next_release; apt_opts=("${next_release_apt[@]}"); fi
  found=$(fetch_source "$name" "${apt_opts[@]}")
  version=${found%% *} src=${found#* }
  local out=$cache/${name}_$version
  prefix[$name]=$out
  if [ ! -f "$out/.complete" ]; then
    log "building $name $version"
    local start=$SECONDS
    rm -rf "$out" "$src/build-web"
    "build_${name//[-.]/_}" "$src" "$out"
    touch "$out/.complete"
    log "$name $version built in $((SECONDS - start)) s"
  fi
  echo "$out"
}

build_libsdl2() {
  cmake_build "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_zlib() {
  # Its CMake wants win32/zlib1.rc, which the Debian tarball drops.
  (cd "$1" && CHOST=wasm32 emconfigure ./configure --static --prefix="$2" >&2 &&
     emmake make -j "$jobs" libz.a >&2 && emmake make install >&2)
}

zlib_args() {
  echo "-DZLIB_LIBRARY=${prefix[zlib]}/lib/libz.a" "-DZLIB_INCLUDE_DIR=${prefix[zlib]}/include"
}

build_libpng1_6() {
  # shellcheck disable=SC2046
  cmake_build "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF $(zlib_args)
}

build_freetype() {
  # shellcheck disable=SC2046
  cmake_build "$1" "$2" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON $(zlib_args)
}

build_libsdl2_image() {
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  # shellcheck disable=SC2046
  cmake_build "$1" "$2" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG_SAVE=OFF "${off[@]}" \
    -DSDL2_DIR="${prefix[libsdl2]}/lib/cmake/SDL2" \
    -DPNG_LIBRARY="${prefix[libpng1.6]}/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="${prefix[libpng1.6]}/include" \
    $(zlib_args)
}

build_libsdl2_ttf() {
  # shellcheck disable=SC2046
  cmake_build "$1" "$2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2_DIR="${prefix[libsdl2]}/lib/cmake/SDL2" \
    -DFREETYPE_LIBRARY="${prefix[freetype]}/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="${prefix[freetype]}/include/freetype2" $(zlib_args)
}

build_libunibreak() {
  # No build system needed: its sources compile as they are.
  local src=$1 out=$2 objs=()
  mkdir -p "$src/build-web" "$out/lib" "$out/include"
  for c in "$src"/src/*.c; do
    case $(basename "$c") in filter_dup.c|*test*) continue ;; esac
    emcc -O2 -c "$c" -I"$src/src" -o "$src/build-web/$(basename "$c" .c).o" >&2 &
    objs+=("$src/build-web/$(basename "$c" .c).o")
  done
  wait
  emar rcs "$out/lib/libunibreak.a" "${objs[@]}"
  cp "$src"/src/*.h "$out/include/"
}

package zlib
package libsdl2
package libpng1.6
package freetype
package libsdl2-image
package libsdl2-ttf
package libunibreak next
