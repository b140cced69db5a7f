#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate without a word, opens
# analysis files and names the window class the program's windows carry.
#   check_desktop_entry.sh <timeval.desktop>
set -euo pipefail
entry="$1"
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate is not installed"; exit 77; }

output="$(desktop-file-validate "$entry" 2>&1)" || { echo "$output"; exit 1; }
if [ -n "$output" ]; then
    echo "desktop-file-validate complains:"
    echo "$output"
    exit 1
fi
expect() {
    grep -qxF "$1" "$entry" || { echo "missing in $entry: $1"; exit 1; }
}
expect 'Exec=timeval %F'
expect 'MimeType=application/x-timeval;'
expect 'StartupWMClass=TIMEVAL'
expect 'Icon=timeval'
echo "desktop entry: ok"
