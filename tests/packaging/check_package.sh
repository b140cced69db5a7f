#!/usr/bin/env bash
# Builds the Debian package from a build folder with cpack, checks its
# control fields and file list, and runs lintian on it: no error allowed.
#   check_package.sh <build folder> <project version> <resources folder>
set -euo pipefail
build="$1"
version="$2"
resources="$3"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; exit 1; }
arch="$(dpkg --print-architecture)"
deb="$work/timeval_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "no $deb"; ls "$work"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = timeval ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = math ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# Computed from the libraries the program links.
field Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt widgets library: $(field Depends)"
field Depends | grep -q 'libc6' || fail "Depends lacks the C library: $(field Depends)"

# Every file, nothing else.
manual=""
for page in "$resources"/manual/*.html; do
    manual+="./usr/share/doc/timeval/manual/$(basename "$page")"$'\n'
done
icons=""
for size in 16 22 24 32 48 64 128 256; do
    icons+="./usr/share/icons/hicolor/${size}x${size}/apps/timeval.png"$'\n'
done
expected="$(sort <<LIST
./usr/bin/timeval
./usr/share/applications/timeval.desktop
${manual}${icons}./usr/share/icons/hicolor/scalable/apps/timeval.svg
./usr/share/mime/packages/timeval.xml
./usr/share/metainfo/io.github.timeval.timeval.metainfo.xml
./usr/share/man/man1/timeval.1.gz
./usr/share/doc/timeval/copyright
./usr/share/doc/timeval/changelog.gz
LIST
)"
dpkg-deb -c "$deb" > "$work/contents"
found="$(grep -v '^d' "$work/contents" | awk '{print $6}' | sort)"
if [ "$found" != "$expected" ]; then
    fail "the file list differs from the expected one:"
    diff <(echo "$expected") <(echo "$found") || true
fi
grep -q '^-rwxr-xr-x root/root .* ./usr/bin/timeval$' "$work/contents" || fail "the program is not root's, 0755"

# Errors fail the check; warnings are shown.
lintian --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
grep -q '^E: ' "$work/lintian.log" && fail "lintian reports errors"

[ "$failures" -eq 0 ] && echo "package $(basename "$deb"): ok"
exit "$failures"
