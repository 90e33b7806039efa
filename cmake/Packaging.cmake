# A Debian package of the installed layout: cpack -G DEB in a release build.
# Its dependencies are computed from the executables' shared libraries
# (dpkg-shlibdeps), so the package names whatever Qt and C++ runtime it was
# built against.
set(CPACK_PACKAGE_NAME kelmar)
set(CPACK_PACKAGE_VENDOR "Kelmar")
set(CPACK_PACKAGE_CONTACT "Kelmar <kelmar@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Résolution de triangles sphériques")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelmar résout les triangles sphériques à partir de trois de leurs six éléments, dans une\n"
    "fenêtre (kelmar) ou en ligne de commande (kelmar-solve), avec des types de résolution\n"
    "pour la navigation astronomique, l'orthodromie et les changements de coordonnées.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# What Debian asks of every package's documentation folder: the copyright
# file (the licence, made from LICENSE so that the two cannot differ) and
# the changelog, compressed without a name or a time in it.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE kelmar_license)
file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright
     "Kelmar : résolution de triangles sphériques.\n\n"
     "Tous les fichiers du paquet sont sous la licence MIT, reproduite ci-dessous.\n\n"
     "${kelmar_license}")
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.gz
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/cmake/debian/changelog > ${PROJECT_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog
  VERBATIM)
add_custom_target(kelmar-debian-changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelmar)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs and menus in French (the window has a stand-in for the few it shows).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
# The figure's texts are laid out with DejaVu Sans's own widths.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# The Python module (import kelmar), when it is built, runs in the python3
# it was built for, with numpy (python/CMakeLists.txt names them).
get_property(kelmar_python_recommends GLOBAL PROPERTY KELMAR_PYTHON_RECOMMENDS)
if(kelmar_python_recommends)
  string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", ${kelmar_python_recommends}")
endif()
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")
set(CPACK_STRIP_FILES ON)
include(CPack)
