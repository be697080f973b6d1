#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Keyvora need, where missing,
# and those named on the command line (the packaging tools, for tools/package.sh). With --browser
# first, also what the browser tests drive: Chromium, and Node with npm.
set -euo pipefail

browser=false
if [ "${1:-}" = "--browser" ]; then
  browser=true
  shift
fi

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libfluidsynth-dev musescore-general-soundfont-small libsndfile1-dev
  nlohmann-json3-dev libfmt-dev
  libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-inter fonts-dejavu-core librsvg2-bin
  xvfb xauth xdotool python3
  "$@"
)
if $browser; then
  packages+=(chromium)
  # Any install that has both will do (some ship npm inside nodejs).
  command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
