#!/usr/bin/env bash
# Builds the Debian package into build-package/ and checks it: its contents,
# the desktop entry, the man pages (with warnings on), and the packaged
# converter on the packaged sample table.
#   scripts/package.sh      prints the package's path last
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

build=build-package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DTABVANE_BENCH=OFF -DTABVANE_TESTS=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tabvane_*.deb)

fail() { echo "package check failed: $*" >&2; exit 1; }

listing=$(dpkg-deb -c "$deb")
for path in ./usr/bin/tabvane ./usr/bin/tabvane-convert ./usr/share/applications/tabvane.desktop \
    ./usr/share/mime/packages/tabvane.xml ./usr/share/icons/hicolor/scalable/apps/tabvane.svg \
    ./usr/share/icons/hicolor/48x48/apps/tabvane.png ./usr/share/icons/hicolor/256x256/apps/tabvane.png \
    ./usr/share/man/man1/tabvane.1.gz ./usr/share/man/man1/tabvane-convert.1.gz ./usr/share/tabvane/fruit.skv; do
  grep -q " $path\$" <<<"$listing" || fail "$path is missing"
done
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqscintilla2-qt6* && $depends == *libuchardet* ]] || fail "dependencies: $depends"

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents/usr/share/applications/tabvane.desktop"
for page in tabvane tabvane-convert; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$contents/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man page $page: $warnings"
done
page=$("$contents/usr/bin/tabvane-convert" "$contents/usr/share/tabvane/fruit.skv" --border)
grep -q '<TITLE>.*/usr/share/tabvane/fruit.skv</TITLE>' <<<"$page" || fail "the packaged converter's page"
grep -q '<TD ALIGN="LEFT"><FONT SIZE="[^"]*" FACE="Arial">Pear</FONT></TD>' <<<"$page" || fail "the sample's cells"
[[ $("$contents/usr/bin/tabvane" --version) == "tabvane 1.0" ]] || fail "tabvane --version"

echo "package checked: $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version), $(stat -c %s "$deb") bytes"
echo "  Depends: $depends"
echo "$deb"
