#!/usr/bin/env bash
# Builds the Debian package from this build tree with cpack (into WORKDIR, not
# installing it) and checks what it holds: the file list, the links, the
# control fields, that no file carries a path of the build machine, that the
# packaged programs find their dictionary, and what lintian, appstreamcli and
# desktop-file-validate say.
#
#   check_package.sh CMAKE CPACK BUILDDIR SOURCEDIR WORKDIR VERSION
set -uo pipefail

cmake=$1 cpack=$2 build=$3 source=$4 work=$5 version=$6
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
need() {
  command -v "$1" >/dev/null || { echo "FAIL: $1 is missing: install the Debian package $2"; exit 1; }
}
need dpkg-deb dpkg; need dpkg-shlibdeps dpkg-dev; need lintian lintian
need appstreamcli appstream; need desktop-file-validate desktop-file-utils

rm -rf "$work"
mkdir -p "$work"
if ! (cd "$build" && "$cpack" -G DEB --config CPackConfig.cmake -B "$work/out") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi

arch=$(dpkg --print-architecture)
deb="$work/out/slovar_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
  ls "$work/out"
  echo "FAIL: no $(basename "$deb")"
  exit 1
fi

# --- Control fields ---
[ "$(dpkg-deb -f "$deb" Package)" = slovar ] || fail "Package is not slovar"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not $version"
changelog_version=$(dpkg-parsechangelog -l "$source/packaging/changelog" -S Version)
[ "$changelog_version" = "$version" ] ||
  fail "packaging/changelog's newest entry is $changelog_version, the project is $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ $depends =~ (^|, )$library( |,|$) ]] ||
    fail "Depends lacks $library (dpkg-shlibdeps): $depends"
done
# The word-list and thesaurus data the demo is built from; the hunspell
# library itself (word forms of a folder without a forms file) is fine.
[[ $depends == *hunspell-ru* || $depends == *mythes* ]] && fail "Depends names the demo's sources: $depends"

# --- File list ---
# Every file and link but the demo dictionary's volumes, whose files the demo
# builder decides; of those, the first volume's index and first page must be there.
dpkg-deb -c "$deb" >"$work/listing"
awk '{ print substr($1, 1, 1), $6 }' "$work/listing" | sed 's|^\(.\) \./|\1 /|' |
  grep -v '^d ' | grep -v '^- /usr/lib/slovar/[1-9][0-9]*/' | sort >"$work/files"
id=$(sed -n 's|.*\./usr/share/metainfo/\(.*\)\.metainfo\.xml$|\1|p' "$work/listing")
sort >"$work/expected" <<LIST
l /usr/bin/slovar
l /usr/bin/slovar-query
- /usr/bin/slovar-import
- /usr/lib/slovar/slovar
- /usr/lib/slovar/slovar-query
- /usr/share/applications/slovar.desktop
- /usr/share/icons/hicolor/256x256/apps/slovar.png
- /usr/share/icons/hicolor/64x64/apps/slovar.png
- /usr/share/metainfo/$id.metainfo.xml
- /usr/share/man/man1/slovar.1.gz
- /usr/share/man/man1/slovar-query.1.gz
- /usr/share/man/man1/slovar-import.1.gz
- /usr/share/bash-completion/completions/slovar
- /usr/share/bash-completion/completions/slovar-query
- /usr/share/bash-completion/completions/slovar-import
- /usr/share/doc/slovar/copyright
- /usr/share/doc/slovar/changelog.gz
- /usr/share/lintian/overrides/slovar
LIST
if ! diff -u "$work/expected" "$work/files"; then
  fail "the file list differs from the expected one (- expected, + in the package)"
fi
for file in text/text.cd text/cross.cd text/page.cd data/0010.rtf; do
  grep -q " \./usr/lib/slovar/1/$file\$" "$work/listing" || fail "no 1/$file in the demo dictionary"
done
grep -q '\./usr/local' "$work/listing" && fail "files under /usr/local"
awk '{ print $6 }' "$work/listing" | grep -v '^\./$' | grep -v '^\./usr/' && fail "files outside /usr"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for program in slovar slovar-query; do
  target=$(readlink "$root/usr/bin/$program")
  [ "$target" = "../lib/slovar/$program" ] || fail "/usr/bin/$program links to $target"
done

# --- No path of the build machine in any file ---
for path in "$build" "$source"; do
  if hits=$(grep -rlF -- "$path" "$root"); then
    fail "files holding $path: $hits"
  fi
done

# --- The packaged programs find the dictionary beside them ---
# Started through /usr/bin's link, slovar-query resolves it and reads the demo
# dictionary in /usr/lib/slovar, as the viewer does.
hits=$("$root/usr/bin/slovar-query" prefix А 2>&1)
status=$?
[ $status -eq 0 ] && [ -n "$hits" ] ||
  fail "usr/bin/slovar-query prefix А: status $status, output: ${hits:0:300}"

# --- Lintian, AppStream, desktop entry ---
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1
status=$?
grep -v '^running with root privileges' "$work/lintian.log"
[ $status -eq 0 ] || fail "lintian reports errors"

appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo does not validate"
# With the address of the published screenshots the metainfo lists them; that
# form must validate too.
"$cmake" -DOUT="$work/screenshots.metainfo.xml" -DID="$id" -DVERSION="$version" -DDATE=2026-01-01 \
      -DSCREENSHOTS_URL=https://example.org/slovar/screenshots/ -P "$source/packaging/metainfo.cmake"
[ "$(grep -c '<image>https://example.org/slovar/screenshots/[a-z-]*\.png</image>' "$work/screenshots.metainfo.xml")" -eq 4 ] ||
  fail "the metainfo with screenshots does not list the four pictures"
appstreamcli validate --no-net "$work/screenshots.metainfo.xml" || fail "metainfo with screenshots does not validate"
for shot in $(sed -n 's|.*/screenshots/\([a-z-]*\.png\)</image>|\1|p' "$work/screenshots.metainfo.xml"); do
  [ -f "$source/docs/screenshots/$shot" ] || fail "metainfo names docs/screenshots/$shot, which is not there"
done
desktop-file-validate "$root/usr/share/applications/slovar.desktop" || fail "desktop entry does not validate"

[ $failures -eq 0 ] && echo "package $(basename "$deb") checked"
exit $((failures > 0))
