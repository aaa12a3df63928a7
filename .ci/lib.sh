# Sourced by the scripts that build or test.
#
# ensure_packages CHECK:PACKAGE ... installs (through apt-get, as root) the
# Debian packages whose check fails. A check is a command name, or a path that
# must exist. Without root it prints the one command that installs them and
# stops the script.
ensure_packages() {
  local missing=() item check package
  for item in "$@"; do
    check=${item%%:*}
    package=${item#*:}
    if [[ $check == /* ]]; then
      compgen -G "$check" >/dev/null || missing+=("$package")
    else
      command -v "$check" >/dev/null 2>&1 || missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# native_reference: builds the native engine that other builds are held
# against and sets $native to its build folder (the release build of test.sh
# when there is one).
native_reference() {
  if [ -f build/build.ninja ]; then
    native=build
  else
    native=build-native
    cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOMBRIX_TESTS=OFF >/dev/null
  fi
  cmake --build "$native" --target ombrix -j "${JOBS:-$(nproc)}"
}
