#!/usr/bin/env bash
# Runs inside the Debian 13 chroot: builds SDL2, SDL2_mixer (FLAC and Ogg through their built-in
# decoders), freetype, SDL2_ttf and SDL2_image (stb and nanosvg) for WebAssembly from Debian's
# source packages, as static libraries under $PREFIX. Only what the app uses is switched on.
set -euo pipefail
PREFIX=${PREFIX:-/opt/keyvora-web}
SRC=${SRC:-/src}
JOBS=${KEYVORA_JOBS:-$(nproc)}
mkdir -p "$SRC" "$PREFIX"
cd "$SRC"

fetch() {  # package, folder glob
  ls -d $2 >/dev/null 2>&1 && return
  # The orig tarball is all that is built; the security archive may hold a newer .dsc than the mirror.
  apt-get source -qq --download-only "$1" >/dev/null 2>&1 || true
  local orig
  orig=$(ls "$1"_*.orig.tar.* | grep -v -e '\.asc$' -e 'orig-' | head -n 1)
  tar xf "$orig"
}

build() {  # folder, cmake options...
  local dir=$1; shift
  [ -f "$dir/.keyvora-installed" ] && return
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$dir/build-web" -j "$JOBS" >/dev/null
  cmake --install "$dir/build-web" >/dev/null
  touch "$dir/.keyvora-installed"
}

fetch libsdl2 'SDL2-2.*'
fetch libsdl2-mixer 'SDL2_mixer-2.*'
fetch freetype 'freetype-2.*'
fetch libsdl2-ttf 'SDL2_ttf-2.*'
fetch libsdl2-image 'SDL2_image-2.*'

build SDL2-2.* -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
build SDL2_mixer-2.* -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_FLAC=ON -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_GME=OFF
build freetype-2.* -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
build SDL2_ttf-2.* -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_PLUTOSVG=OFF
build SDL2_image-2.* -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

# The header-only libraries the app uses, from the chroot's own packages.
mkdir -p "$PREFIX/include"
cp -r /usr/include/nlohmann /usr/include/fmt "$PREFIX/include/"
