#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   ./build.sh play    install what is missing, build, start the game in a window
#   ./build.sh test    install what is missing, build, run every test
#   ./build.sh sanitize / clang   the suites under ASan+UBSan / built with clang (long runs)
# Extra arguments after "play" go to the game (for example --window 720x1280).
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libstb-dev libcairo2-dev libopenal-dev
  libsqlite3-dev libcli11-dev nlohmann-json3-dev libfmt-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-lato fonts-roboto fonts-dejavu-core xvfb xauth)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)"
}

cmd="${1:-}"
[ $# -gt 0 ] && shift
case "$cmd" in
  play)
    install_missing
    build
    exec ./build/fleetforge "$@"
    ;;
  test)
    install_missing
    build
    # Everything runs without a display except the suites labelled "display".
    ctest --test-dir build --output-on-failure -j "$(nproc)" -LE display
    if ctest --test-dir build -N -L display | grep -q "Total Tests: [1-9]"; then
      xvfb-run -a -s "-screen 0 1080x1920x24" ctest --test-dir build --output-on-failure -L display
    fi
    ;;
  sanitize)
    # The suites built with AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/
    # (a long run: not part of "test" or CI).
    install_missing
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLEETFORGE_SANITIZE=ON \
      -DFLEETFORGE_BENCH=OFF >/dev/null
    cmake --build build-sanitize -j "$(nproc)"
    ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -LE display
    ;;
  clang)
    # The same build and suites with clang, in build-clang/ (not part of "test" or CI).
    packages+=(clang)
    install_missing
    CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DFLEETFORGE_BENCH=OFF >/dev/null
    cmake --build build-clang -j "$(nproc)"
    ctest --test-dir build-clang --output-on-failure -j "$(nproc)" -LE display
    ;;
  *)
    echo "usage: ./build.sh play [game options] | test | sanitize | clang" >&2
    exit 2
    ;;
esac
