#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds, and then starts the game or runs the tests.
#   ./setup.sh run     build and start dorvale in this folder, where its manual lives
#   ./setup.sh test    build and run every test, then the same tests under ASan + UBSan
#   ./setup.sh build   only build
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config libncurses-dev libsdl2-dev libgtest-dev googletest
          tmux python3 locales)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

jobs=$(nproc 2>/dev/null || echo 2)

build() {  # folder, extra cmake options...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "${1:-run}" in
  build)
    build build
    ;;
  run)
    build build
    exec ./build/dorvale "${@:2}"
    ;;
  test)
    build build
    (cd build && ctest --output-on-failure -j "$jobs")
    build build-sanitize -DDORVALE_SANITIZE=ON
    (cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
       ctest --output-on-failure -j "$jobs" -E '^e2e_')
    ;;
  *)
    echo "usage: $0 [run|test|build]" >&2
    exit 2
    ;;
esac
