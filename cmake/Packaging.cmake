# Where installing puts the programs and their files (GNU layout: bin,
# share/applications, share/icons, share/man, share/doc/vornex), and the
# Debian package that CPack builds from the same install rules:
#   cmake --build build --target package   ->  build/vornex_VERSION-1_ARCH.deb
include(GNUInstallDirs)
# The documentation folder is named after the package, whatever the
# project's name (GNUInstallDirs would make it share/doc/Vornex).
set(VORNEX_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/vornex")

# The desktop entry's file name; the desktop program also finds out from it
# whether it runs as an installed copy (src/ui/CMakeLists.txt).
set(VORNEX_DESKTOP_ENTRY "vornex.desktop")

set(VORNEX_PACKAGE_MAINTAINER "Vornex maintainers <vornex@example.org>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "vornex")
set(CPACK_PACKAGE_VENDOR "Vornex")
set(CPACK_PACKAGE_CONTACT "${VORNEX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-case inference from control-sample summary statistics")
set(CPACK_PACKAGE_DESCRIPTION
  "Vornex compares one person's test score with what a control sample predicts
for them, when only the sample's published summary statistics are at hand:
the sample size, the means, standard deviations and correlations of the
criterion and the predictor variables. It builds the multiple regression
equation, applies it to the case, and reports a t test of the difference
between the obtained and predicted scores, the estimated percentage of the
control population with a more extreme difference, the effect size Z-OP,
and confidence limits from the non-central t distribution.
.
The package holds the desktop program (vornex), the command-line program
(vornex-cli) with its manual page, and example files.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The shared libraries the programs link (the Qt 6 libraries, the C and C++
# runtimes) become dependencies through dpkg-shlibdeps; the Qt platform
# plugins are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(VORNEX_BUILD_UI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
endif()

include(CPack)
