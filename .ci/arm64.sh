#!/usr/bin/env bash
# The 64-bit ARM build: cross-compiles a static aarch64 binary into build-arm64
# and runs it under qemu-aarch64-static against the native binary: the bench
# signature, perft byte for byte, a UCI conversation byte for byte (nps aside)
# and a live search answering isready, stop and quit (.ci/uci_check.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."

source .ci/lib.sh
ensure_packages cmake:cmake ninja:ninja-build g++:g++ node:nodejs aarch64-linux-gnu-g++:g++-aarch64-linux-gnu \
  qemu-aarch64-static:qemu-user-static
jobs=${JOBS:-$(nproc)}

echo "== native reference binary"
native_reference

echo "== aarch64 cross build"
cmake -S . -B build-arm64 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake"
cmake --build build-arm64 --target ombrix -j "$jobs"
file build-arm64/ombrix 2>/dev/null || true

echo "== aarch64 binary under qemu-aarch64-static"
OMBRIX_CHECK_ENGINE="qemu-aarch64-static build-arm64/ombrix" \
OMBRIX_CHECK_REFERENCE="$native/ombrix" OMBRIX_CHECK_SLOWDOWN=3 \
  node --test .ci/uci_check.mjs </dev/null
