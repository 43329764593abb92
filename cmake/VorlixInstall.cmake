# Installation, laid out as Debian lays out a game: the program in games/, its private
# libChimebox in lib/vorlix/ (no other program links it, so it stays off the loader's search
# path), the bundle in share/games/vorlix/, the manual page in share/man/man6/, the licence and
# the changelog in share/doc/<package>/, and what the desktop needs: the launcher entry in
# share/applications/, the icon in the sizes of share/icons/hicolor/ and the software centres'
# metadata in share/metainfo/.
#   cmake --install build --prefix /usr/local
# The game looks for its bundle beside itself first ("vorlix-mac.resources", as in the build
# tree) and then at ../share/games/vorlix/vorlix-mac.resources relative to the executable (see
# NSBundle), which is where this puts it; the executable finds libChimebox through its run path.
# Two components, one package each: "game" (what depends on the machine) and "data" (the
# bundle, the same on every machine).
set(VORLIX_INSTALL_GAME_DIR "games")
set(VORLIX_INSTALL_LIBRARY_DIR "lib/vorlix")
set(VORLIX_INSTALL_BUNDLE_DIR "share/games/vorlix/vorlix-mac.resources")
set(VORLIX_GAME_PACKAGE "vorlix-mac")
set(VORLIX_DATA_PACKAGE "vorlix-mac-data")

set_target_properties(vorlix-mac PROPERTIES INSTALL_RPATH "$ORIGIN/../${VORLIX_INSTALL_LIBRARY_DIR}")
install(TARGETS vorlix-mac RUNTIME DESTINATION "${VORLIX_INSTALL_GAME_DIR}" COMPONENT game)
install(TARGETS Chimebox LIBRARY DESTINATION "${VORLIX_INSTALL_LIBRARY_DIR}" NAMELINK_SKIP COMPONENT game)
install(DIRECTORY "${VORLIX_BUNDLE_DIR}/" DESTINATION "${VORLIX_INSTALL_BUNDLE_DIR}" COMPONENT data
        PATTERN "*.tmp" EXCLUDE)
# The screenshots the metainfo lists, drawn by the whole build (not by the game alone). An
# installation or a package made after the game alone (scripts/run) stops first and says what
# to build, instead of naming one missing picture.
list(JOIN VORLIX_SCREENSHOT_FILES "\" \"" _shots)
install(CODE "foreach(_shot \"${_shots}\")
  if(NOT EXISTS \"\${_shot}\")
    message(FATAL_ERROR \"The screenshots the package ships are not drawn yet (\${_shot} is missing): \"
      \"they belong to the whole build, which scripts/run leaves out. Build everything first with \"
      \"cmake --build '${CMAKE_BINARY_DIR}' (or just its vorlix_screenshots target), then install or pack again.\")
  endif()
endforeach()" COMPONENT data)
install(FILES ${VORLIX_SCREENSHOT_FILES} DESTINATION "${VORLIX_INSTALL_SCREENSHOTS_DIR}" COMPONENT data)
install(FILES "${VORLIX_DESKTOP_DIR}/${VORLIX_APP_ID}.desktop" DESTINATION share/applications COMPONENT game)
install(FILES "${VORLIX_DESKTOP_DIR}/${VORLIX_APP_ID}.metainfo.xml" DESTINATION share/metainfo COMPONENT game)
install(DIRECTORY "${VORLIX_ICON_THEME_DIR}/" DESTINATION share/icons COMPONENT game PATTERN "*.tmp" EXCLUDE)
install(FILES "${VORLIX_DOCS_DIR}/vorlix-mac.6.gz" DESTINATION share/man/man6 COMPONENT game)
# Each package carries the licences of what it holds and the changelog, as Debian asks.
set(_packages "${VORLIX_GAME_PACKAGE}" "${VORLIX_DATA_PACKAGE}")
set(_components game data)
foreach(_package _component IN ZIP_LISTS _packages _components)
  install(FILES "${VORLIX_DOCS_DIR}/copyright" "${VORLIX_DOCS_DIR}/changelog.gz"
          DESTINATION "share/doc/${_package}" COMPONENT ${_component})
endforeach()
