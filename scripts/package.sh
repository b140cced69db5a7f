#!/usr/bin/env bash
# Builds the Debian package: a release build in build-package/ (or the
# folder given), then cpack. Prints the package's name; install it with
#   apt-get install ./build-package/timeval_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

build="${1:-build-package}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIMEVAL_BUILD_TESTS=OFF
cmake --build "$build"
(cd "$build" && cpack -G DEB)
ls "$build"/timeval_*.deb
