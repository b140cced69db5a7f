#!/usr/bin/env bash
# Installs what is missing, builds TIMEVAL (Release) into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIMEVAL_BUILD_TESTS=OFF
cmake --build build --target timeval
exec build/src/shell/timeval
