# The Debian package of the calculator (`make package`): what `cmake
# --install` puts under /usr, with its dependencies read from the shared
# libraries the executable links (dpkg-shlibdeps, from dpkg-dev). The
# documentation is in cmake/documentation.cmake.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qrv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kesto Vantor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "solver for n linear equations in n complex unknowns (Kesto Vantor)")
set(CPACK_PACKAGE_DESCRIPTION
    "Kesto Vantor (QRV) is a desktop calculator that solves a system of n linear
equations in n unknowns (1 <= n <= 100) with complex coefficients, entered one
coefficient at a time. The answer is the general solution, with free
parameters when the system is indeterminate, or no solution, exact for the
numbers as typed. Whole systems paste from spreadsheets, Octave, numpy and
SymPy, and the system and its answer copy back for them. Values may be
typed and shown by magnitude and angle (the polar form). The interface is
Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Whoever builds the package for others names themselves here:
#   cmake -DQRV_MAINTAINER="Name <address>" ...
set(QRV_MAINTAINER "Kesto Vantor developers <qrv@kestovantor.org>" CACHE STRING
    "The package's Maintainer field and the changelog's signature: a name and an e-mail address")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QRV_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The dialog is laid out for this font; no shared library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
# Native windows on a Wayland desktop; without it Qt uses X11 (XWayland),
# which every desktop offers, so it is only suggested: recommended, it
# would bring QML and Wayland compositor libraries onto an X11 desktop.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS qt6-wayland)
include(CPack)
