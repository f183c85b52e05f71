# Sourced by the browser build's scripts: Debian's emscripten needs node to find
# Debian's own modules (acorn), which node does not search by default.
if ! command -v emcc >/dev/null 2>&1; then
  echo "the browser build needs emscripten: run scripts/install-deps.sh --web" >&2
  exit 1
fi
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs:/usr/lib/nodejs
