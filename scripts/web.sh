#!/usr/bin/env bash
# The browser build.
#   bash scripts/web.sh build        the page into build-web/site/, the node runner build-web/node/velvet-rose
#   bash scripts/web.sh serve [PORT] serves build-web/site/ on 127.0.0.1:PORT (default 8000)
# The libraries are built for WebAssembly from Debian's source packages, fetched
# through a private apt source list (the machine's own apt configuration is only
# read), and kept in a cache folder outside the clone so fresh clones reuse them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${VR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velvet-rose-web}"
prefix="$cache/prefix"
jobs="${JOBS:-$(nproc)}"   # parallel build jobs, as in the other scripts
export NODE_PATH=/usr/share/nodejs   # Debian's emscripten finds its node modules there

web_packages=(emscripten dpkg-dev tcl chromium python3)

install_tools() {
  local missing=()
  for p in "${web_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # node and npm may come from another node package than Debian's: only their commands count.
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return
  echo "installing: ${missing[*]}"
  local sudo=
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# apt with deb-src lines made from the machine's own "deb" entries, state kept in the cache.
# apt_private TOOL ARGS...: apt-get or apt-cache with those private lists.
apt_private() {
  local a="$cache/apt" tool="$1"
  shift
  "$tool" -o Dir::Etc::SourceList="$a/sources.list" -o Dir::Etc::SourceParts="$a/sources.list.d" \
    -o Dir::State::Lists="$a/lists" -o Dir::Cache="$a/cache" -o Debug::NoLocking=1 "$@"
}

prepare_apt() {
  local a="$cache/apt"
  mkdir -p "$a/sources.list.d" "$a/lists/partial" "$a/cache/archives/partial"
  : >"$a/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$a/sources.list"
  fi
  rm -f "$a/sources.list.d/"*
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$a/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$a/sources.list.d/$(basename "$f")"
  done
  apt_private apt-get update -qq
}

# Unpacks source package $1 under $cache/src; prints its folder.
fetch_source() {
  local pkg="$1" dir
  mkdir -p "$cache/src"
  dir="$(ls -d "$cache/src/$pkg"-[0-9]* 2>/dev/null | head -1 || true)"
  if [ -z "$dir" ]; then
    [ -f "$cache/apt/.ready" ] || { prepare_apt && touch "$cache/apt/.ready"; }
    # The newest version first; where a mirror lacks its files, the other versions listed.
    local got=
    if (cd "$cache/src" && apt_private apt-get source -qq "$pkg" >/dev/null 2>&1); then
      got=1
    else
      local v
      for v in $(apt_private apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p'); do
        if (cd "$cache/src" && apt_private apt-get source -qq "$pkg=$v" >/dev/null 2>&1); then
          got=1
          break
        fi
      done
    fi
    [ -n "$got" ] || {
      echo "apt-get source $pkg failed" >&2
      exit 1
    }
    dir="$(ls -d "$cache/src/$pkg"-[0-9]* | head -1)"
  fi
  echo "$dir"
}

# Builds dependency $1 unless its stamp (source version + this recipe) is current.
dep() {
  local name="$1" src stamp recipe
  src="$(fetch_source "$name")"
  recipe="$(declare -f "build_$name" | sha1sum | cut -c1-12)"
  stamp="$prefix/stamps/$name-$(basename "$src")-$recipe"
  [ -f "$stamp" ] && return
  echo "building $name for wasm ($(basename "$src"))"
  local b="$cache/work/$name"
  rm -rf "$b"
  mkdir -p "$b" "$prefix/stamps"
  (cd "$b" && "build_$name" "$src") >"$cache/work/$name.log" 2>&1 || {
    tail -40 "$cache/work/$name.log" >&2
    echo "building $name failed (log: $cache/work/$name.log)" >&2
    exit 1
  }
  rm -f "$prefix/stamps/$name-"*
  touch "$stamp"
}

cmake_dep() {
  local src="$1"
  shift
  emcmake cmake -S "$src" -B . -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build . -j"$jobs" &&
    cmake --install .
}

build_libsdl2() {
  cmake_dep "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}
build_libsdl2-image() {
  # PNG through the bundled decoder only.
  cmake_dep "$1" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}
build_libsdl2-mixer() {
  # MP3 and OGG through the bundled decoders only.
  cmake_dep "$1" -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}
build_jansson() {
  cmake_dep "$1" -DJANSSON_BUILD_DOCS=OFF -DJANSSON_EXAMPLES=OFF -DJANSSON_WITHOUT_TESTS=ON
}
build_tinyxml2() {
  cmake_dep "$1" -Dtinyxml2_BUILD_TESTING=OFF
}
build_sqlite3() {
  # The amalgamation is generated with the machine's own compiler and tclsh, then
  # compiled for wasm: no threads, no loadable extensions, and no fsync: the page's
  # files live in memory and reach IndexedDB after each commit (the engine's
  # persistWrites), and emscripten's fsync fails on node's raw file system.
  mkdir -p host && (cd host && "$1/configure" --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c sqlite3.h) &&
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -DSQLITE_NO_SYNC -c host/sqlite3.c -o sqlite3.o &&
    emar rcs libsqlite3.a sqlite3.o &&
    mkdir -p "$prefix/lib" "$prefix/include" &&
    cp libsqlite3.a "$prefix/lib/" &&
    cp host/sqlite3.h "$prefix/include/"
}

build_zlib() {
  # The library's own C files, nothing else (no examples, no shared library).
  local f objs=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$1/$f.c" -o "$f.o" || return 1
    objs+=("$f.o")
  done
  emar rcs libz.a "${objs[@]}" && mkdir -p "$prefix/lib" "$prefix/include" && cp libz.a "$prefix/lib/" &&
    cp "$1/zlib.h" "$1/zconf.h" "$prefix/include/"
}

build_cli11() {
  # Header-only: its headers are all the host's command line needs.
  mkdir -p "$prefix/include" && rm -rf "$prefix/include/CLI" && cp -r "$1/include/CLI" "$prefix/include/CLI"
}

build_deps() {
  for d in libsdl2 libsdl2-image libsdl2-mixer sqlite3 jansson tinyxml2 zlib cli11; do dep "$d"; done
}

build_game() {
  emcmake cmake -S "$root" -B "$root/build-web" -DVR_WEB=ON -DVR_WEB_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DVR_BENCH=OFF >/dev/null
  cmake --build "$root/build-web" -j"$jobs"
}

case "${1:-}" in
  build)
    install_tools
    build_deps
    build_game
    ;;
  deps)
    install_tools
    build_deps
    ;;
  serve)
    port="${2:-8000}"
    [ -f "$root/build-web/site/index.html" ] || { echo "no build-web/site: run bash scripts/web.sh build" >&2; exit 1; }
    echo "serving build-web/site on http://127.0.0.1:$port/"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build-web/site"
    ;;
  *)
    echo "usage: bash scripts/web.sh build | serve [PORT]" >&2
    exit 2
    ;;
esac
