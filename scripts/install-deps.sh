#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, as root or through sudo.
# Only packages that are missing are fetched, so a second run is quick.
# --bench adds what the windowed benchmarks need (a virtual X server); --web
# what the browser build and its tests need (emscripten, fonttools, chromium,
# node) and a deb-src entry, since its libraries are built from source packages.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libfontconfig-dev libunibreak-dev fonts-wqy-microhei
  libopenal-dev nlohmann-json3-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
)
web=false
for arg in "$@"; do
  case $arg in
    --bench) packages+=(xvfb xauth) ;;
    --web)
      web=true
      packages+=(emscripten node-acorn fonttools chromium dpkg-dev python3)
      # npm comes with nodejs from some sources, as a package of its own from Debian.
      command -v npm >/dev/null 2>&1 || packages+=(npm) ;;
    *) echo "install-deps: unknown option \"$arg\" (known: --bench, --web)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The libraries' sources come from the same archive as the packages.
deb_src=/etc/apt/sources.list.d/duskkitchen-src.sources
need_src=false
if $web && ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then need_src=true; fi
[ ${#missing[@]} -eq 0 ] && ! $need_src && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if $need_src; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${as_root[@]}" tee "$deb_src" >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${as_root[@]}" tee "${deb_src%.sources}.list" >/dev/null
  fi
fi
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
