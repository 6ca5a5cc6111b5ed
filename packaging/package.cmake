# The Debian package, made by `cpack` from the install rules: quorvane_VERSION_ARCH.deb, the
# version being the project's (the resources' version header). Its dependencies are the
# libraries that the executable links, as dpkg-shlibdeps finds them, and the Japanese fonts that
# the program draws its text with, which nothing links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_PACKAGE_CONTACT "${QUORVANE_MAINTAINER}")  # From maintainer.cmake.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator of what it costs to run a household appliance")
# The extended description as dpkg shows it: lines of at most 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Quorvane is a small desktop calculator of electricity charges, with a Japanese"
       "user interface. Type the power an appliance draws in watts, how many minutes"
       "it runs and the price of one kilowatt-hour in yen, press Enter, and it shows"
       "the fee in yen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-mincho, fonts-ipafont-gothic")
include(CPack)
