#!/usr/bin/env bash
# The house style, checked (the test script runs both) or applied.
#
#   style.sh format         fails when a C++ file differs from .clang-format
#   style.sh tidy BUILD     runs .clang-tidy's checks over src/ with BUILD's
#                           compile commands (a configured and built tree)
#   style.sh fix            rewrites every C++ file in the house format
set -euo pipefail
cd "$(dirname "$0")/.."

cxx_files() {
    git ls-files -- '*.cpp' '*.h'
}

case "${1:-}" in
format)
    cxx_files | xargs -r clang-format --dry-run --Werror
    echo "format: $(cxx_files | wc -l) files in the house style"
    ;;
fix)
    cxx_files | xargs -r clang-format -i
    ;;
tidy)
    build="${2:?the build folder whose compile_commands.json to use}"
    run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$PWD/src/.*\.cpp\$"
    ;;
*)
    sed -n '2,8p' "$0"
    exit 2
    ;;
esac
