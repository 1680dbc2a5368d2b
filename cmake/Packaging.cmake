# Installation as a desktop program and the Debian package.
include(GNUInstallDirs)

# Who answers for the package: the Maintainer field, the changelog's trailer
# and the copyright file's contact.
set(LYRNEX_MAINTAINER "LYRNEX maintainers <maintainers@users.noreply.c-seed-4262fcd2.example>"
    CACHE STRING "Maintainer of the Debian package: name <address>")
# The package's own revision of the program's version (2.8-1).
set(LYRNEX_DEB_RELEASE 1 CACHE STRING "Debian revision of the package")
set(LYRNEX_DEB_VERSION "${PROJECT_VERSION}-${LYRNEX_DEB_RELEASE}")

install(TARGETS lyrnex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The stage-controller emulator of the simulated tester (lyrnex --demo): a
# helper of the program, not a command of the user's.
install(TARGETS stage_emulator RUNTIME DESTINATION lib/lyrnex)
# The desktop entry beside bin/ also tells an installed LYRNEX that its
# settings live in the user's folder. The second entry starts the demo.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lyrnex.desktop
              ${PROJECT_SOURCE_DIR}/packaging/lyrnex-demo.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lyrnex.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

# The manual page and the Debian changelog, compressed as Debian wants them
# (gzip -9n: no name, no time stamp, the same bytes at every build).
set(pkg_dir ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/lyrnex.1 ${pkg_dir}/lyrnex.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${pkg_dir}/changelog.Debian @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright ${pkg_dir}/copyright @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${pkg_dir}/lyrnex.1.gz ${pkg_dir}/changelog.Debian.gz
  COMMAND ${GZIP_PROGRAM} -9n -c ${pkg_dir}/lyrnex.1 > ${pkg_dir}/lyrnex.1.gz
  COMMAND ${GZIP_PROGRAM} -9n -c ${pkg_dir}/changelog.Debian > ${pkg_dir}/changelog.Debian.gz
  DEPENDS ${pkg_dir}/lyrnex.1 ${pkg_dir}/changelog.Debian
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(lyrnex_docs ALL DEPENDS ${pkg_dir}/lyrnex.1.gz ${pkg_dir}/changelog.Debian.gz)
install(FILES ${pkg_dir}/lyrnex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${pkg_dir}/copyright ${pkg_dir}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/lyrnex)

set(CPACK_PACKAGE_NAME lyrnex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${LYRNEX_DEB_RELEASE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Foucault knife-edge tester controller for telescope mirrors")
# One line of the package's description per line here (Debian keeps them
# under 80 characters).
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "LYRNEX drives the knife edge of a Foucault tester on a two-axis stepper\n"
       "stage, reads the brightness of the mirror's zones from a camera, finds and\n"
       "records each zone's null and compares the nulls with the theory of an ideal\n"
       "conic mirror. A simulated tester (a simulated mirror and stage controller)\n"
       "lets it be tried without hardware.")
set(CPACK_PACKAGE_CONTACT "${LYRNEX_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Folders and files as Debian installs them, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The shared libraries come from dpkg-shlibdeps; the X11 platform plugin of Qt
# and the Japanese font are loaded at run time and named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic")
include(CPack)
