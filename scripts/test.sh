#!/usr/bin/env bash
# Installs what is missing, builds TIMEVAL with its tests into build-test/ and
# runs the whole suite without a display. Exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIMEVAL_BUILD_TESTS=ON
cmake --build build-test
ctest --test-dir build-test --output-on-failure --parallel 2 --timeout 600
