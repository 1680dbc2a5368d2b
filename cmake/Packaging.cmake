# Installation as a desktop program and the Debian package.
include(GNUInstallDirs)

install(TARGETS lyrnex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The desktop entry beside bin/ also tells an installed LYRNEX that its
# settings live in the user's folder.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lyrnex.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lyrnex.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME lyrnex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Foucault knife-edge tester controller for telescope mirrors")
set(CPACK_PACKAGE_DESCRIPTION
    "LYRNEX drives the knife edge of a Foucault tester on a two-axis stepper stage, reads the\
 brightness of the mirror's zones from a camera, finds and records each zone's null and\
 compares the nulls with the theory of an ideal conic mirror.")
set(CPACK_PACKAGE_CONTACT "LYRNEX developers <lyrnex@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The shared libraries come from dpkg-shlibdeps; the X11 platform plugin of Qt
# and the Japanese font are loaded at run time and named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic")
include(CPack)
