#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   ./build.sh play    install what is missing, build the game, start it in a window
#   ./build.sh test    install what is missing, build, run every test
#   ./build.sh deb     a Debian package of the game (in build-deb/package/), checked by lintian
#   ./build.sh sanitize / clang   the suites under ASan+UBSan / built with clang (long runs)
#   ./build.sh fuzz [SECONDS]     each libFuzzer target for SECONDS (default 60)
#   ./build.sh web [--serve]      the browser build into build-web/site/ (and serve it on
#                                 127.0.0.1:8080); it paints with Cairo in the page (Cairo's and
#                                 pixman's sources come from Debian's archive the first time);
#                                 webtest / webbench: play it / measure it in headless Chromium
#                                 (long runs, not part of "test" or CI);
#                                 webfloor: a bare page's frame in the same browser
#   ./build.sh web --prepainted / webbench --prepainted   the page that loads atlas pages painted
#                                 at build time instead, into build-web-prepainted/site/
# Extra arguments after "play" go to the game (for example --window 720x1280).
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake pkg-config git python3 clang-format
  libsdl2-dev libsdl2-ttf-dev libstb-dev libcairo2-dev libfontconfig-dev libopenal-dev
  libsqlite3-dev libcli11-dev nlohmann-json3-dev libfmt-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-lato fonts-roboto fonts-dejavu-core xvfb xauth x11-utils xdotool
  dpkg-dev lintian appstream desktop-file-utils)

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

configure() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
}

build() {
  configure
  cmake --build build -j "$(nproc)"
}

# The browser build (Emscripten from Debian, used offline): a writable cache seeded from Debian's
# read-only one, Debian's acorn for its tools. The desktop game is built first: it paints the
# atlas pages the page shows.
build_web() {
  local dir=build-web flags=(-DFF_WEB_CAIRO=ON)  # web/cairo/: Cairo built for the page
  if [ "${1:-}" = "--prepainted" ]; then
    dir=build-web-prepainted flags=(-DFF_WEB_CAIRO=OFF)
  else
    packages+=(meson ninja-build patch xz-utils)
  fi
  packages+=(emscripten)
  install_missing
  build
  export EM_CACHE="$PWD/$dir/em-cache" NODE_PATH=/usr/share/nodejs
  if [ ! -d "$EM_CACHE/sysroot" ]; then
    mkdir -p "$EM_CACHE"
    cp -rs /usr/share/emscripten/cache/. "$EM_CACHE/"
  fi
  emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release \
    -DFF_NATIVE_GAME="$PWD/build/fleetforge" "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
  echo "The browser build is in $dir/site/ (serve the folder as it is from any static host)."
}

# What the browser tests need: Debian's chromium, and puppeteer-core at the version pinned in
# tests/web/package-lock.json.
web_test_tools() {
  packages+=(chromium)
  command -v npm >/dev/null || packages+=(npm)  # a Node.js from elsewhere brings its own
  install_missing
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
}

cmd="${1:-}"
[ $# -gt 0 ] && shift
case "$cmd" in
  play)
    install_missing
    configure
    cmake --build build -j "$(nproc)" --target fleetforge   # the game alone: no tests, no benches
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
  deb)
    # Built with Debian's own compiler and linker flags (hardening included) in build-deb/,
    # packaged by CPack, then checked: lintian (no error, no warning) and the listing's
    # appstreamcli validate.
    install_missing
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    eval "$(dpkg-buildflags --export=sh)"
    export CXXFLAGS="$CXXFLAGS $CPPFLAGS" CFLAGS="$CFLAGS $CPPFLAGS"
    cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=None -DFLEETFORGE_TESTS=OFF -DFLEETFORGE_BENCH=OFF \
      >/dev/null
    cmake --build build-deb -j "$(nproc)"
    rm -rf build-deb/package
    (cd build-deb && cpack -G DEB >/dev/null)
    deb=$(ls build-deb/package/*.deb)
    appstreamcli validate --no-net build-deb/packaging/*.metainfo.xml
    lintian --fail-on error,warning "$deb"
    echo "$deb: $(du -k "$deb" | cut -f1) KB"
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
  fuzz)
    # The libFuzzer targets of fuzz/ (clang, with ASan and UBSan), in build-fuzz/, each run for
    # SECONDS on its seed corpus fuzz/corpus/<target>/ (read, never written). The inputs found
    # on the way go to build-fuzz/corpus/<target>/, and the input of a finding to
    # build-fuzz/findings/<target>/; the targets themselves write only in a temporary folder.
    seconds="${1:-60}"
    if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
      echo "usage: ./build.sh fuzz [SECONDS]  (a whole number of seconds per target)" >&2
      exit 2
    fi
    packages+=(clang libclang-rt-14-dev)
    install_missing
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DFLEETFORGE_FUZZ=ON -DFLEETFORGE_TESTS=OFF -DFLEETFORGE_BENCH=OFF >/dev/null
    cmake --build build-fuzz -j "$(nproc)" --target fuzz_script fuzz_store
    status=0
    for target in fuzz_script fuzz_store; do
      mkdir -p "build-fuzz/corpus/$target" "build-fuzz/findings/$target"
      dict=()
      [ -f "fuzz/$target.dict" ] && dict=("-dict=$PWD/fuzz/$target.dict")
      echo "== $target for $seconds s"
      LSAN_OPTIONS="suppressions=$PWD/tests/sanitize.supp:fast_unwind_on_malloc=0:print_suppressions=0" \
      UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        "./build-fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
          -artifact_prefix="$PWD/build-fuzz/findings/$target/" "${dict[@]}" \
          "$PWD/build-fuzz/corpus/$target" "$PWD/fuzz/corpus/$target" || status=1
    done
    exit $status
    ;;
  web)
    if [ "${1:-}" = "--prepainted" ]; then
      build_web --prepainted
      exit 0
    fi
    build_web
    if [ "${1:-}" = "--serve" ]; then
      exec node tests/web/serve.mjs build-web/site 8080
    fi
    ;;
  webtest)
    # Builds the page, then plays it in headless Chromium as a phone: the tutorial, the first
    # wave, a reload that keeps the progress; screenshots in build-web/webtest/.
    build_web
    web_test_tools
    node tests/web/play.mjs build-web/site build-web/webtest
    ;;
  webbench)
    # The page's budgets measured in headless Chromium: download, first frame, a combat frame at
    # 200 enemies (and 1 and 50, at full density and as the page plays), the wasm heap's peak.
    if [ "${1:-}" = "--prepainted" ]; then
      build_web --prepainted
      web_test_tools
      exec node tests/web/bench.mjs build-web-prepainted/site
    fi
    build_web
    web_test_tools
    node tests/web/bench.mjs build-web/site
    ;;
  webfloor)
    # What a frame of a bare page costs the same headless Chromium: a full-screen WebGL canvas
    # cleared, and with one to six full-screen pictures on it.
    web_test_tools
    node tests/web/floor.mjs
    ;;
  *)
    echo "usage: ./build.sh play [game options] | test | deb | sanitize | clang | fuzz [SECONDS] |" \
         "web [--serve | --prepainted] | webtest | webbench [--prepainted] | webfloor" >&2
    exit 2
    ;;
esac
