#!/usr/bin/env bash
# Builds the Debian package as the distribution builds its own (Release, Debian's hardening flags)
# into build-package/ (or $KEYVORA_PACKAGE_BUILD_DIR), runs the test suite of that build, and
# checks the package: its menu entry, its software-centre page, lintian, and the app of the
# unpacked package, run from where it lies.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KEYVORA_PACKAGE_BUILD_DIR:-$root/build-package}"
jobs="${KEYVORA_JOBS:-$(nproc)}"
"$root/tools/setup.sh" dpkg-dev desktop-file-utils appstream lintian

# Every hardening flag; not the mapping of the source folder out of __FILE__, through which the
# golden-dump tests find their files. Debian's -O2 stands: the Release flags add only -DNDEBUG,
# not CMake's -O3. The package's time stamps are the last commit's.
cd "$root"
SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct)"
export SOURCE_DATE_EPOCH
eval "$(DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath" dpkg-buildflags --export=sh)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DKEYVORA_WERROR=ON \
  "-DCMAKE_C_FLAGS=$CPPFLAGS $CFLAGS" "-DCMAKE_CXX_FLAGS=$CPPFLAGS $CXXFLAGS" \
  -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  "-DCMAKE_EXE_LINKER_FLAGS=$LDFLAGS" "-DCMAKE_SHARED_LINKER_FLAGS=$LDFLAGS" >/dev/null
cmake --build "$build" -j "$jobs"
cmake --build "$build" -j "$jobs" --target keyvora_screenshots
# The hand-timed walk through the real window already ran on the test and sanitizer builds; a
# minute and a half more here would tell nothing new of Debian's flags.
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 600 -E WindowFirstSessionWalk)

rm -rf "$build/deb"
(cd "$build" && cpack -G DEB -B "$build/deb" >/dev/null)
deb="$(ls "$build"/deb/keyvora_*.deb)"
unpacked="$build/deb/unpacked"
dpkg-deb -x "$deb" "$unpacked"

echo "== desktop-file-validate"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
echo "== appstreamcli validate"
appstreamcli validate --no-net --explain "$unpacked"/usr/share/metainfo/*.metainfo.xml
echo "== lintian"
lintian --fail-on error --display-info "$deb"

# The unpacked app finds its assets beside itself and draws what the build tree's app draws.
echo "== the unpacked app"
shots="$build/packaging/screenshots"
for script in "$root"/packaging/screenshots/*.script; do
  name="$(basename "$script" .script)"
  env -u KEYVORA_ASSETS_DIR -u KEYVORA_DATA_DIR "$unpacked/usr/bin/keyvora" \
    --screenshot "$build/deb/$name.png" --script "$script" --seed 1 2>"$build/deb/$name.stderr"
  if [ -s "$build/deb/$name.stderr" ] || ! cmp -s "$build/deb/$name.png" "$shots/$name.png"; then
    cat "$build/deb/$name.stderr"
    echo "package: the unpacked app's $name.png differs from the build's $shots/$name.png" >&2
    exit 1
  fi
done
echo "the unpacked app's screenshots match the build's"

echo "== $(basename "$deb"): $(du -k "$deb" | cut -f1) kB, installs $(dpkg-deb -f "$deb" Installed-Size) kB"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Screenshots to publish at $(grep -o '<image[^>]*>[^<]*' "$unpacked"/usr/share/metainfo/*.xml | head -1 | sed 's/.*>//; s|/[^/]*$|/|'): $shots/"
