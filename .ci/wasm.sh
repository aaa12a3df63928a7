#!/usr/bin/env bash
# The WebAssembly build and the web page: builds ombrix.js with Debian's
# emscripten into build-wasm, checks it under Node.js against the native
# binary (bench signature, perft and a UCI conversation byte for byte, a live
# search answering isready, stop and quit: .ci/uci_check.mjs), runs the
# page's unit tests, then the page itself in headless Chromium
# (web/test/browser.test.mjs), which leaves build-wasm/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."

source .ci/lib.sh
ensure_packages cmake:cmake ninja:ninja-build g++:g++ node:nodejs npm:npm em++:emscripten chromium:chromium
jobs=${JOBS:-$(nproc)}

echo "== native reference binary"
native_reference

echo "== WebAssembly build"
cmake -S . -B build-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/emscripten.cmake"
cmake --build build-wasm -j "$jobs"
echo "build-wasm/ombrix.js: $(stat -c %s build-wasm/ombrix.js) bytes"

echo "== the page's libraries"
(cd web && npm ci --no-audit --no-fund --loglevel=error)

echo "== WebAssembly under Node.js against the native binary"
OMBRIX_CHECK_ENGINE="node web/ombrix-node.js" OMBRIX_CHECK_REFERENCE="$native/ombrix" \
OMBRIX_CHECK_SLOWDOWN=2 timeout 600 node --test .ci/uci_check.mjs </dev/null

echo "== speed, bench 8: native, then WebAssembly under Node.js"
"$native/ombrix" bench 8 | tail -4
node web/ombrix-node.js bench 8 </dev/null | tail -4

echo "== the page: unit tests and headless Chromium"
(cd web && timeout 600 node --test test/ </dev/null)
echo "screenshot: build-wasm/screenshot.png"
