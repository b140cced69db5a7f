#!/usr/bin/env bash
# The MIME definition, installed into a data folder of its own, makes
# xdg-mime know a saved analysis by its name and, renamed, by its first line.
#   check_mime_type.sh <timeval-mime.xml>
set -euo pipefail
definition="$1"
for tool in update-mime-database xdg-mime mimetype; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/mime/packages" "$work/files"
# The system's own types, so that ours is told apart from plain text.
cp /usr/share/mime/packages/freedesktop.org.xml "$work/data/mime/packages/"
cp "$definition" "$work/data/mime/packages/timeval.xml"

# xdg-mime asks `mimetype` when no desktop is running; it reads the
# database in XDG_DATA_HOME and XDG_DATA_DIRS.
unset DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
export XDG_DATA_HOME="$work/home"
export XDG_DATA_DIRS="$work/data"
update-mime-database "$work/data/mime"

# As the program saves them: the tag, then the body, lines ended by CR LF.
printf '[Cash Flow]\r\n10\r\n-1000 \r\n 300 \r\n' > "$work/files/study.tvm"
printf '[Replacement]\r\n[Challenger]\r\nFALSE\r\n 0.1 \r\n 0 \r\n' > "$work/files/machine"
printf '[Depreciation]\r\nSL\r\n\r\n1000\r\n100\r\n3\r\n' > "$work/files/truck.txt"
printf 'Some notes\r\n' > "$work/files/notes"
printf 'Some notes\r\n' > "$work/files/notes.tvm"
printf '[Cash Flow] \r\n10\r\n' > "$work/files/almost"
printf '[Cash Flow]\n10\n' > "$work/files/unix"

failures=0
check() {
    local name="$1" expected="$2" found
    found="$(xdg-mime query filetype "$work/files/$name")"
    if [ "$found" = "$expected" ]; then
        echo "ok: $name is $found"
    else
        echo "FAIL: $name is '$found', expected '$expected'"
        failures=$((failures + 1))
    fi
}
check study.tvm application/x-timeval   # by name and content
check notes.tvm application/x-timeval   # by name alone
check machine application/x-timeval     # by its first line
check truck.txt application/x-timeval   # the first line outweighs a text name
check notes text/plain
check almost text/plain                 # a tag with a blank after it is none
check unix text/plain                   # nor is one ended by LF alone
[ "$(mimetype --brief --describe "$work/files/study.tvm")" = "TIMEVAL analysis" ] \
    || { echo "FAIL: the type is not described"; failures=$((failures + 1)); }
exit "$failures"
