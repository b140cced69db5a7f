# Installs the Debian packages given as arguments that are not installed yet.
# Sourced by run.sh and test.sh; apt is not touched when nothing is missing.
install_missing_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg -s "$package" 2>/dev/null | grep -q '^Status: install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# What building and running TIMEVAL needs. Qt Charts' CMake files need Qt
# OpenGL's, which Debian 12 packs apart and qt6-charts-dev does not pull in.
BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
                fonts-dejavu-core)
# What the test suite needs besides: the test framework, the PDF tools that
# read exported reports back, the tools that check the desktop entry,
# metainfo, MIME type and Debian package, and the house-style checkers.
TEST_PACKAGES=(libgtest-dev poppler-utils desktop-file-utils appstream shared-mime-info xdg-utils
               libfile-mimeinfo-perl lintian dpkg-dev file clang-format clang-tidy)
# What scripts/package.sh needs besides the build: dpkg-shlibdeps.
PACKAGE_PACKAGES=(dpkg-dev file)
