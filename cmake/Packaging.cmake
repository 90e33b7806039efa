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
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs and menus in French (the window has a stand-in for the few it shows).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
# The figure's texts are laid out with DejaVu Sans's own widths.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")
set(CPACK_STRIP_FILES ON)
include(CPack)
