# The Debian package: cpack -G DEB in a build folder (scripts/package.sh
# makes a release build and runs it). It installs what `cmake --install`
# installs: the program, its icons, desktop entry, MIME type, metainfo,
# manual page, copyright and change log.
set(TIMEVAL_PACKAGE_MAINTAINER "TIMEVAL Maintainers <timeval@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME timeval)
set(CPACK_PACKAGE_VENDOR "TIMEVAL")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TIMEVAL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "engineering economic analysis workbench")
# Lines of at most 80 characters, as Debian wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "TIMEVAL works out the standard measures of engineering economy from the"
  "figures of an investment, each analysis in a window of its own: present,"
  "future and annual worth of a cash flow with its diagram; depreciation by"
  "straight line, sum of years digits, declining balance and MACRS;"
  "replacement analysis by equivalent uniform annual cost and economic"
  "service life; evaluation of alternatives by rate of return and by"
  "benefit/cost ratio; loan and mortgage amortization; and an interest"
  "calculator for the eight compound-interest factors. Analyses are saved"
  "to .tvm files and printed as reports.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TIMEVAL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from the shared libraries the program links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

include(CPack)
