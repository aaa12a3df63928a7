# WebAssembly build with Debian's emscripten (apt-get install emscripten):
#   cmake -S . -B build-wasm -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
# Wraps emscripten's own toolchain file and fixes what Debian's package needs.
find_program(OMBRIX_EMXX em++ REQUIRED)
get_filename_component(OMBRIX_EMXX_REAL "${OMBRIX_EMXX}" REALPATH)
get_filename_component(OMBRIX_EMSCRIPTEN_ROOT "${OMBRIX_EMXX_REAL}" DIRECTORY)
include("${OMBRIX_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# Debian installs acorn, which emscripten's JavaScript optimiser loads, where
# Node.js does not look by default. The launchers carry the setting into
# every compile and link, whoever starts the build.
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# GoogleTest is not built for WebAssembly; the build is checked through its
# Node.js host instead (web/ombrix-node.js, .ci/wasm.sh).
set(OMBRIX_TESTS OFF CACHE BOOL "Build the tests")
# WebAssembly has its own population count instruction.
set(OMBRIX_POPCNT OFF CACHE BOOL "Use the POPCNT instruction")
