# The Debian packages of the installed tree (under /usr), one per installation component:
#   cmake --build build && (cd build && cpack -G DEB)
# vorlix-mac (the game, its library, the desktop's files, the manual page) and vorlix-mac-data
# (the bundle: the same on every architecture, so packed once for all). The libraries the game
# and libChimebox link come from dpkg-shlibdeps (VorlixPackageDepends); what the game opens at
# run time without linking it is listed by hand: the fonts its labels are set in; as
# recommendations, WordNet, since only the word look-up reads it and says so when it is missing,
# and the fonts of players' names in the scripts beyond Latin, Greek and Cyrillic, since a name
# no installed font draws is shown in Latin letters.
set(CPACK_PACKAGE_NAME "${VORLIX_GAME_PACKAGE}")
set(CPACK_PACKAGE_VENDOR "Vorlix Works")
set(CPACK_PACKAGE_CONTACT "${VORLIX_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
# Without the debugging information (four fifths of the game's file); the symbols the crash log
# names stay, in the dynamic symbol table.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_GAME_PACKAGE_NAME "${VORLIX_GAME_PACKAGE}")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME "${VORLIX_DATA_PACKAGE}")
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE "all")
# The first line is the synopsis; cpack indents the rest and writes an empty line as " .".
set(CPACK_COMPONENT_GAME_DESCRIPTION "word game of metal letter tiles
An 8x8 board of metal letter tiles: swap two neighbouring tiles to weld
words along the rows and columns, ride the cascades as the tiles above
fall into place, and climb the levels.

Play a friend in turn-based matches, and power up the plant with
Gigawatts. Clicking a welded word shows its definition from WordNet.")
set(CPACK_COMPONENT_DATA_DESCRIPTION "word game of metal letter tiles - data
The pictures, sounds, texts and word lists of vorlix-mac, a word game on
an 8x8 board of metal letter tiles. The word lists are made from SCOWL.")
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
    "${VORLIX_DATA_PACKAGE} (= ${PROJECT_VERSION}), fonts-dejavu-core, fonts-liberation2, fonts-roboto-unhinted, fonts-routed-gothic")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "wordnet-base, fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji")
configure_file("${CMAKE_CURRENT_LIST_DIR}/VorlixPackageDepends.cmake.in"
               "${CMAKE_BINARY_DIR}/CMakeFiles/VorlixPackageDepends.cmake.in" @ONLY)
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/VorlixPackageDepends.cmake"
     INPUT "${CMAKE_BINARY_DIR}/CMakeFiles/VorlixPackageDepends.cmake.in")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/VorlixPackageDepends.cmake")
include(CPack)
