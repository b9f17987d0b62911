# What `cmake --install` puts where, and the Debian package CPack makes of it (scripts/package):
#   bin/skyfarer                                  the game
#   share/skyfarer/assets/                        its data, found beside the binary as ../share/skyfarer/assets
#   share/applications/skyfarer.desktop           the desktop menu entry
#   share/icons/hicolor/<N>x<N>/apps/skyfarer.png the icon at each standard size
include(GNUInstallDirs)
# Installing and packaging need only the game built, not every test.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/skyfarer/assets
        PATTERN "*.py" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/skyfarer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/skyfarer-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME skyfarer.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skyfarer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Skyfarer")
set(CPACK_PACKAGE_CONTACT "Skyfarer maintainers <maintainers@skyfarer.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade flight game over open skies")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Fly a guided learner course, career missions of five kinds, a daily mission and free flight\nover open maps, and buy and fly aircraft from the hangar. Plays with a mouse or touch\nscreen, a keyboard or a gamepad.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The libraries the binary links, found by dpkg-shlibdeps; besides them, the interface font read
# from its system path and the GL libraries SDL opens at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1, libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
