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

# The page's manifest and home-screen icons; the page's list of its first screen's bytes (for its
# loading line); the service worker's list of the site's files by their content's hash.
site="$build/site"
mkdir -p "$site/icons"
cp "$root/tools/web/manifest.webmanifest" "$site/"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$root/tools/web/icon.svg" -o "$site/icons/icon-$size.png"
done
stamp() {  # file, the line's start, its new line
  local line
  line=$(grep -n "^ *$2" "$1" | head -1 | cut -d: -f1)
  [ -n "$line" ] || { echo "$1 has no line \"$2\" to stamp" >&2; exit 1; }
  awk -v at="$line" -v with="$3" 'NR == at { match($0, /^ */); print substr($0, 1, RLENGTH) with; next } { print }' \
    "$1" > "$1.tmp" && mv "$1.tmp" "$1"
}
sizes=""
for f in keyvora.js keyvora.wasm keyvora.data; do sizes+="\"$f\": $(stat -c %s "$site/$f"), "; done
stamp "$site/index.html" "var firstScreenBytes = " "var firstScreenBytes = {${sizes%, }};"
files=""
while read -r f; do files+="\"$f\": \"$(sha256sum "$site/$f" | cut -c1-16)\", "; done \
  < <(cd "$site" && find . -type f ! -name sw.js ! -name '*.tmp' -printf '%P\n' | LC_ALL=C sort)
cp "$root/tools/web/sw.js" "$site/sw.js"
stamp "$site/sw.js" "const FILES = " "const FILES = {${files%, }};"
echo "The web build is in $build/site"
