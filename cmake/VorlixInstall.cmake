# Installation: the game in bin/, its library in lib/, the bundle in share/vorlix/, and what
# the desktop needs: the launcher entry in share/applications/, the icon in the sizes of
# share/icons/hicolor/ and the software centres' metadata in share/metainfo/.
#   cmake --install build --prefix /usr/local
# The game looks for its bundle beside itself first ("vorlix-mac.resources", as in the build
# tree) and then at ../share/vorlix/vorlix-mac.resources relative to the executable, which is
# where this puts it; the executable finds libChimebox through its run path ($ORIGIN/../lib).
include(GNUInstallDirs)
set(VORLIX_INSTALL_BUNDLE_DIR "${CMAKE_INSTALL_DATADIR}/vorlix/vorlix-mac.resources")
set_target_properties(vorlix-mac PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
install(TARGETS vorlix-mac RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS Chimebox LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" NAMELINK_SKIP)
install(DIRECTORY "${VORLIX_BUNDLE_DIR}/" DESTINATION "${VORLIX_INSTALL_BUNDLE_DIR}"
        PATTERN "*.tmp" EXCLUDE)
install(FILES "${VORLIX_DESKTOP_DIR}/${VORLIX_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${VORLIX_DESKTOP_DIR}/${VORLIX_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${VORLIX_ICON_THEME_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons" PATTERN "*.tmp" EXCLUDE)
