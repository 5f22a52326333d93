#!/usr/bin/env bash
# Builds the Debian package into build-package/, with the hardening flags
# Debian builds with, and checks it: lintian (pedantic, no error and no
# warning), its contents, the desktop entry and the table types it claims,
# the man pages (with warnings on), the bash completion, and the packaged
# converter on the packaged sample table.
#   scripts/package.sh      prints the package's path last
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
# What the programs build with, not what only the tests need.
scripts/install-deps.sh "${PROGRAM_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

# Fortify, stack protector, relro and bindnow, as dpkg-buildflags gives them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
build=build-package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DTABVANE_BENCH=OFF -DTABVANE_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tabvane_*.deb)

fail() { echo "package check failed: $*" >&2; exit 1; }

listing=$(dpkg-deb -c "$deb")
for path in ./usr/bin/tabvane ./usr/bin/tabvane-convert ./usr/share/applications/tabvane.desktop \
    ./usr/share/mime/packages/tabvane.xml ./usr/share/icons/hicolor/scalable/apps/tabvane.svg \
    ./usr/share/icons/hicolor/48x48/apps/tabvane.png ./usr/share/icons/hicolor/256x256/apps/tabvane.png \
    ./usr/share/man/man1/tabvane.1.gz ./usr/share/man/man1/tabvane-convert.1.gz ./usr/share/tabvane/fruit.skv \
    ./usr/share/doc/tabvane/copyright ./usr/share/doc/tabvane/changelog.gz \
    ./usr/share/bash-completion/completions/tabvane ./usr/share/bash-completion/completions/tabvane-convert; do
  grep -q " $path\$" <<<"$listing" || fail "$path is missing"
done
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqscintilla2-qt6* && $depends == *libuchardet0* && $depends == *libzip4* && $depends == *libexpat1* ]] || fail "dependencies: $depends"

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
desktop=$contents/usr/share/applications/tabvane.desktop
desktop-file-validate "$desktop"
# Tables only: a plain-text file keeps the program it opened with before.
claimed=$(sed -n 's/^MimeType=//p' "$desktop")
[[ $claimed == "text/csv;text/tab-separated-values;text/x-tabvane-skv;" ]] || fail "the desktop entry claims $claimed"
# The icons have a transparent background: a corner is not painted.
corner=$(python3 - "$contents/usr/share/icons/hicolor/48x48/apps/tabvane.png" <<'PY'
import struct, sys, zlib
png = open(sys.argv[1], "rb").read()
at, data, header = 8, b"", None
while at < len(png):
    length, kind = struct.unpack(">I4s", png[at:at + 8])
    body = png[at + 8:at + 8 + length]
    header = header or (body if kind == b"IHDR" else None)
    data += body if kind == b"IDAT" else b""
    at += 12 + length
# 8-bit RGBA: the first pixel of the first row is stored as it is, whatever its row filter.
print(zlib.decompress(data)[4] if header[8:10] == bytes([8, 6]) else "no alpha")
PY
)
[[ $corner == 0 ]] || fail "the icon's corner has alpha $corner"
grep -q 'fill="#ffffff"' "$contents/usr/share/icons/hicolor/scalable/apps/tabvane.svg" && fail "the scalable icon has a white background"

lintian --pedantic --fail-on error,warning,pedantic "$deb" || fail "lintian (above)"
for page in tabvane tabvane-convert; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$contents/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man page $page: $warnings"
done
page=$("$contents/usr/bin/tabvane-convert" "$contents/usr/share/tabvane/fruit.skv" --border)
grep -q '<TITLE>.*/usr/share/tabvane/fruit.skv</TITLE>' <<<"$page" || fail "the packaged converter's page"
grep -q '<TD ALIGN="LEFT"><FONT SIZE="[^"]*" FACE="Arial">Pear</FONT></TD>' <<<"$page" || fail "the sample's cells"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $("$contents/usr/bin/tabvane" --version) == "tabvane $version" ]] || fail "tabvane --version"
zcat "$contents/usr/share/man/man1/tabvane.1.gz" | grep -q "^\.TH .*\"Tabvane $version\"" || fail "the man page's version"

# Completion by the function the packaged file registers, from the programs'
# --help.
for command in tabvane tabvane-convert; do
  completions=$(PATH="$contents/usr/bin:$PATH" bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1/usr/share/bash-completion/completions/$2"
    COMP_WORDS=("$2" --ver); COMP_CWORD=1; COMP_LINE="$2 --ver"; COMP_POINT=${#COMP_LINE}
    $(complete -p "$2" | sed "s/.*-F \([^ ]*\).*/\1/") "$2" --ver "$2"
    printf "%s\n" "${COMPREPLY[@]}"' bash "$contents" "$command")
  [[ $completions == *--version* ]] || fail "bash completion of $command --ver: $completions"
done
completions=$(PATH="$contents/usr/bin:$PATH" bash -c '
  source /usr/share/bash-completion/bash_completion
  source "$1/usr/share/bash-completion/completions/tabvane-convert"
  COMP_WORDS=(tabvane-convert --files); COMP_CWORD=1; COMP_LINE="tabvane-convert --files"; COMP_POINT=${#COMP_LINE}
  $(complete -p tabvane-convert | sed "s/.*-F \([^ ]*\).*/\1/") tabvane-convert --files tabvane-convert
  printf "%s\n" "${COMPREPLY[@]}"' bash "$contents")
[[ $completions == *--files-from* ]] || fail "bash completion of tabvane-convert --files: $completions"

# Built hardened: every source with fortify and the stack protector, the
# programs with read-only relocations bound at start.
for flag in -D_FORTIFY_SOURCE= -fstack-protector-strong; do
  unflagged=$(python3 -c 'import json, sys; print(sum(sys.argv[1] not in c["command"] for c in json.load(open(sys.argv[2]))))' \
    "$flag" "$build/compile_commands.json")
  [[ $unflagged == 0 ]] || fail "$unflagged sources built without $flag"
done
for program in tabvane tabvane-convert; do
  headers=$(LC_ALL=C readelf -W -l -d "$contents/usr/bin/$program")
  grep -q GNU_RELRO <<<"$headers" || fail "$program has no relro"
  grep -q -E 'BIND_NOW|FLAGS.*NOW' <<<"$headers" || fail "$program is not bound now"
done

echo "package checked: $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version), $(stat -c %s "$deb") bytes"
echo "  Depends: $depends"
echo "$deb"
