#!/usr/bin/env bash
# Builds the browser version into build-web/ (or $BUILD_DIR); the site is
# build-web/site/ (index.html and what it loads). The libraries come from
# Debian's source packages, built once into a cache (scripts/web-deps.sh).
# CI=true turns warnings into errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-web}
# shellcheck source=scripts/web-env.sh
. "$root/scripts/web-env.sh"
prefixes=$("$root/scripts/web-deps.sh" | paste -sd ';')
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
emcmake cmake -S "$root" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DDK_WEB=ON \
  -DDK_WEB_PREFIXES="$prefixes" -DDK_BUILD_TESTS=OFF -DDK_BUILD_BENCH=OFF -DDK_WERROR=$werror "$@" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
echo "build-web: the site is in $build/site"
