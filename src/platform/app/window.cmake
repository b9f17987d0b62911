# The window, offscreen surface and sound hosts of the app, and the game's install layout.

# Finding data files; every loader (textures, meshes, sounds, fonts) goes through it.
sky_module(sky_assets SOURCES asset_paths.cpp DEPS spdlog::spdlog)
target_compile_definitions(sky_assets PRIVATE SKYFARER_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")

sky_module(sky_window
  SOURCES window_host.cpp window_events.cpp frame_pacer.cpp host_stack.cpp
  DEPS sky_runtime sky_input sky_render_gl sky_audio sky_assets PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::STB)
target_link_libraries(sky_app PUBLIC sky_window)

# cmake --install: bin/skyfarer, share/skyfarer/assets (found from the binary as ../share/skyfarer/assets),
# a desktop entry and an icon.
include(GNUInstallDirs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/skyfarer/assets
        PATTERN "packaging" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/assets/packaging/skyfarer.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/skyfarer/assets/packaging)
install(FILES ${PROJECT_SOURCE_DIR}/assets/packaging/skyfarer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/packaging/skyfarer.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
