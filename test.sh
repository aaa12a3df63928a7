#!/usr/bin/env bash
# Builds the engine and runs every test. What the tests need (CMake, Ninja,
# g++, GoogleTest) is installed through apt-get when it is missing and this
# runs as root; otherwise the script prints the command that installs it.
set -euo pipefail
cd "$(dirname "$0")"
source .ci/lib.sh
ensure_packages cmake:cmake ninja:ninja-build g++:g++ /usr/include/gtest/gtest.h:libgtest-dev

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
ctest --test-dir build --output-on-failure </dev/null
