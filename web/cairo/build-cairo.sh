#!/usr/bin/env bash
# Cairo and pixman for the browser, as static WebAssembly libraries, at the versions Debian 12
# ships (cairo 1.16.0-7, pixman 0.42.2-1). The sources come from Debian's archive through apt,
# with a private list of source packages (the machine's own apt setup is not touched), and are
# checked against the hashes below. Only the image surface and the FreeType font backend are
# built: no fontconfig, PNG, zlib or threads of their own.
#
#   web/cairo/build-cairo.sh OUT FREETYPE_LIBRARY FREETYPE_INCLUDE...
#
# writes OUT/prefix/{include/cairo,include/pixman-1,lib}. Emscripten's emcc must be on the path
# with a writable EM_CACHE (./build.sh web runs this through the build).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
freetype_lib="$2"
shift 2
# (quoted for the shell that make runs its commands in)
freetype_cflags="-DFT_CONFIG_OPTIONS_H='<freetype/config/ff_ftoption.h>'"
freetype_cflags+=" -DFT_CONFIG_MODULES_H='<freetype/config/ff_ftmodule.h>'"
for dir in "$@"; do freetype_cflags+=" -I$dir"; done

cairo_version=1.16.0-7
pixman_version=0.42.2-1
# The files of those source packages that are used, and their SHA-256 (from the archive's index).
files=(
  "cairo_1.16.0.orig.tar.xz 5e7b29b3f113ef870d1e3ecf8adf21f923396401604bda16d44be45e66052331"
  "cairo_1.16.0-7.debian.tar.xz af666a040fd54df96885907d0e9a74883396218a620ae03d173f1a3fee4980ea"
  "pixman_0.42.2.orig.tar.gz ea1480efada2fd948bc75366f7c349e1c96d3297d09a3fe62626e38e234a625e"
)
# Debian's own source fixes of cairo that touch what is built here (the rest of its patches are
# for its build system, tests and other surfaces).
debian_patches=(ft-Use-FT_Done_MM_Var-instead-of-free-when-available-in-c.patch
                Fix-mask-usage-in-image-compositor.patch)

# The fetched sources are kept outside the build folder, so that a new build folder (or a new
# clone) on this machine builds without fetching them again; they are checked against their hashes
# every time. FF_SOURCE_CACHE names another folder; an unwritable home falls back to OUT/src.
src="${FF_SOURCE_CACHE:-${XDG_CACHE_HOME:-${HOME:-/nonexistent}/.cache}/fleetforge/sources}"
mkdir -p "$src" 2>/dev/null && [ -w "$src" ] || { src="$out/src"; mkdir -p "$src"; }

have_sources() {
  for f in "${files[@]}"; do
    set -- $f
    [ -f "$src/$1" ] && echo "$2  $src/$1" | sha256sum --quiet -c - 2>/dev/null || return 1
  done
}

# Debian's archive as this machine's apt knows it: its first "deb" address for this release.
archive_uri() {
  local codename
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v c="$codename" '
      /^$/ { if (deb && suite && uri) { print uri; exit } deb = suite = 0; uri = "" }
      /^Types:/ && / deb( |$)/ { deb = 1 }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == c) suite = 1 }
      /^URIs:/ { uri = $2 }
      END { if (deb && suite && uri) print uri }' "$f"
  done | head -n 1 | grep . && return 0
  awk -v c="$codename" '$1 == "deb" && $0 ~ " " c " " { for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; exit } }' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | head -n 1 | grep .
}

fetch_sources() {
  local apt="$out/apt" uri codename
  uri="$(archive_uri)" || { echo "build-cairo: no Debian archive in apt's sources" >&2; exit 1; }
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  rm -rf "$apt"
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
    "$uri" "$codename" /usr/share/keyrings/debian-archive-keyring.gpg >"$apt/parts/src.sources"
  local opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/parts"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
              -o "APT::Sandbox::User=root")
  echo "build-cairo: reading the archive's list of sources"
  apt-get "${opts[@]}" -qq update
  local uris
  uris="$(apt-get "${opts[@]}" source --print-uris -qq "cairo=$cairo_version" "pixman=$pixman_version")"
  for f in "${files[@]}"; do
    set -- $f
    local from
    from="$(awk -v n="$1" '$2 == n { gsub("\x27", "", $1); print $1 }' <<<"$uris")"
    [ -n "$from" ] || { echo "build-cairo: $1 is not in the archive" >&2; exit 1; }
    echo "build-cairo: fetching $1"
    /usr/lib/apt/apt-helper "${opts[@]}" -qq download-file "$from" "$src/$1" "SHA256:$2"
  done
}

have_sources || fetch_sources
have_sources || { echo "build-cairo: the fetched sources do not match their hashes" >&2; exit 1; }

prefix="$out/prefix"
work="$out/work"
rm -rf "$work" "$prefix"
mkdir -p "$work"
tar -C "$work" -xf "$src/pixman_0.42.2.orig.tar.gz"
tar -C "$work" -xf "$src/cairo_1.16.0.orig.tar.xz"
tar -C "$work" -xf "$src/cairo_1.16.0-7.debian.tar.xz"
for p in "${debian_patches[@]}"; do
  patch -s -d "$work/cairo-1.16.0" -p1 <"$work/debian/patches/$p"
done
patch -s -d "$work/cairo-1.16.0" -p1 <"$here/wasm-calls.patch"

# pixman with meson: plain C, none of the processors' own code paths, and no thread-local
# variables (built that way, its cache of composite functions lands on the page's static data, at
# address 2048, and overwrites it).
cat >"$work/cross.ini" <<'EOF'
[binaries]
c = 'emcc'
cpp = 'em++'
ar = 'emar'
ranlib = 'emranlib'
strip = 'true'
pkg-config = 'false'

[host_machine]
system = 'emscripten'
cpu_family = 'wasm32'
cpu = 'wasm32'
endian = 'little'
EOF
off=()
for o in loongson-mmi mmx sse2 ssse3 vmx arm-simd neon a64-neon iwmmxt mips-dspr2 openmp gtk \
         libpng tests gnu-inline-asm tls; do off+=("-D$o=disabled"); done
meson setup "$work/pixman-build" "$work/pixman-0.42.2" --cross-file "$work/cross.ini" \
  --prefix="$prefix" --default-library=static --buildtype=release -Dtimers=false \
  -Dgnuplot=false "${off[@]}" >"$work/pixman-setup.log" ||
  { cat "$work/pixman-setup.log"; exit 1; }
ninja -C "$work/pixman-build" install >"$work/pixman-build.log" ||
  { tail -40 "$work/pixman-build.log"; exit 1; }

# cairo 1.16 builds with autotools: its image surface and FreeType fonts, nothing else.
disable=()
for f in xlib xlib-xrender xcb xlib-xcb xcb-shm qt quartz quartz-font quartz-image win32 \
         win32-font os2 beos drm gallium png gl glesv2 glesv3 cogl directfb vg egl glx wgl script \
         fc ps pdf svg test-surfaces tee xml gobject trace interpreter symbol-lookup valgrind \
         gtk-doc; do disable+=("--disable-$f"); done
(
  cd "$work/cairo-1.16.0"
  # Its config.sub predates wasm32: the host is named as a 32-bit Linux, and emcc compiles.
  emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" --enable-static \
    --disable-shared --enable-ft "${disable[@]}" CFLAGS="-O2" ax_cv_c_float_words_bigendian=no \
    pixman_CFLAGS="-I$prefix/include/pixman-1" pixman_LIBS="$prefix/lib/libpixman-1.a" \
    FREETYPE_CFLAGS="$freetype_cflags" FREETYPE_LIBS="$freetype_lib" \
    >"$work/cairo-configure.log" 2>&1 || { tail -40 "$work/cairo-configure.log"; exit 1; }
  emmake make -C src -j "$(nproc)" libcairo.la >"$work/cairo-build.log" 2>&1 ||
    { grep -B2 -A8 "error" "$work/cairo-build.log" | head -60; exit 1; }
  make -C src install-libLTLIBRARIES install-cairoincludeHEADERS \
    install-nodist_cairoincludeHEADERS >>"$work/cairo-build.log" 2>&1
)
# cairo is offered under the LGPL-2.1 or the MPL-1.1; linked statically into the page, it is
# taken under the MPL-1.1, and the site says so.
mkdir -p "$prefix/licences"
{
  echo "This page contains cairo $cairo_version (Debian 12's source package), linked statically,"
  echo "with two of Debian's fixes and a change of its own (web/cairo/ in the game's sources)."
  echo "Of the two licences cairo is offered under, this page takes the Mozilla Public License 1.1,"
  echo "whose text is in cairo-MPL-1.1.txt. cairo's own notice follows."
  echo
  cat "$work/cairo-1.16.0/COPYING"
} >"$prefix/licences/cairo.txt"
cp "$work/cairo-1.16.0/COPYING-MPL-1.1" "$prefix/licences/cairo-MPL-1.1.txt"
{
  echo "This page contains pixman $pixman_version (Debian 12's source package), linked statically,"
  echo "under the MIT licence below."
  echo
  cat "$work/pixman-0.42.2/COPYING"
} >"$prefix/licences/pixman.txt"
echo "build-cairo: cairo $cairo_version and pixman $pixman_version are in $prefix"
