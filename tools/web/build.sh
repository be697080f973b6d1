#!/usr/bin/env bash
# Builds Keyvora for the browser into build-web/site (or $KEYVORA_WEB_BUILD_DIR/site).
# Emscripten comes from Debian 13, in a chroot made with debootstrap under $KEYVORA_WEB_ROOT
# (/var/cache/keyvora-web), where SDL2 and its libraries are built for WebAssembly from Debian's
# source packages; both are made once, when missing. The fonts and note samples come from the
# desktop build's assets (build/, or $KEYVORA_BUILD_DIR), which this builds too.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
web_root="${KEYVORA_WEB_ROOT:-/var/cache/keyvora-web}"
jail="$web_root/trixie"
build="${KEYVORA_WEB_BUILD_DIR:-$root/build-web}"
desktop="${KEYVORA_BUILD_DIR:-$root/build}"
jobs="${KEYVORA_JOBS:-$(nproc)}"
mirror="${KEYVORA_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
"$root/tools/setup.sh" debootstrap

make_jail() {
  [ -x "$jail/usr/bin/emcc" ] && return
  echo "Making the Debian 13 chroot with Emscripten in $jail (once)"
  $sudo rm -rf "$jail.tmp"
  $sudo mkdir -p "$web_root"
  $sudo debootstrap --variant=minbase trixie "$jail.tmp" "$mirror" >/dev/null
  $sudo cp /etc/resolv.conf "$jail.tmp/etc/resolv.conf"
  echo "deb-src $mirror trixie main" | $sudo tee -a "$jail.tmp/etc/apt/sources.list" >/dev/null
  $sudo chroot "$jail.tmp" bash -c 'export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends emscripten cmake ninja-build \
      dpkg-dev python3 nlohmann-json3-dev libfmt-dev libstb-dev >/dev/null'
  $sudo mv "$jail.tmp" "$jail"
}

# /proc for the compilers, and the checkout at the same path inside, for as long as this runs.
mounted=()
mount_in_jail() {  # source, target inside the jail
  $sudo mkdir -p "$jail$2"
  mountpoint -q "$jail$2" && return
  $sudo mount "${@:3}" "$1" "$jail$2"
  mounted+=("$jail$2")
}
unmount_all() {
  for m in "${mounted[@]}"; do $sudo umount "$m" || true; done
}
trap unmount_all EXIT

in_jail() { $sudo chroot "$jail" env KEYVORA_JOBS="$jobs" bash -c "$1"; }

make_jail
mount_in_jail proc /proc -t proc
mount_in_jail "$root" "$root" --bind
[ "$desktop" = "${desktop#"$root"/}" ] && mount_in_jail "$desktop" "$desktop" --bind

# A chroot made before the app decoded Ogg Vorbis itself lacks stb_vorbis.
in_jail "dpkg -s libstb-dev >/dev/null 2>&1 || { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends libstb-dev >/dev/null; }"
in_jail "bash '$root/tools/web/libraries.sh'"

# The desktop build renders the note samples and copies the fonts.
cmake -S "$root" -B "$desktop" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEYVORA_WERROR=ON ${KEYVORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$desktop" --target keyvora_assets -j "$jobs" >/dev/null

in_jail "emcmake cmake -S '$root' -B '$build' -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEYVORA_WERROR=ON \
  -DKEYVORA_WEB_ASSETS='$desktop/assets' >/dev/null && cmake --build '$build' --target keyvora -j $jobs"

# The page's manifest, home-screen icons and service worker, which keeps each build's files in a
# cache named after the build.
site="$build/site"
mkdir -p "$site/icons"
cp "$root/tools/web/manifest.webmanifest" "$site/"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$root/tools/web/icon.svg" -o "$site/icons/icon-$size.png"
done
id=$(cat "$site/index.html" "$site/keyvora.js" "$site/keyvora.wasm" "$site/keyvora.data" | sha256sum | cut -c1-12)
sed "s/^const BUILD = \"dev\";/const BUILD = \"$id\";/" "$root/tools/web/sw.js" > "$site/sw.js"
grep -q "^const BUILD = \"$id\";" "$site/sw.js" || { echo "tools/web/sw.js has no BUILD line to stamp" >&2; exit 1; }
echo "The web build is in $build/site"
