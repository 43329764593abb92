# A Debian package of the installed tree (under /usr):
#   cmake --build build && (cd build && cpack -G DEB)
# The libraries the game and libChimebox link come from dpkg-shlibdeps (VorlixPackageDepends);
# what the game opens at run time without linking it is listed by hand: the fonts its labels
# are set in and WordNet, the word look-up's definitions.
set(CPACK_PACKAGE_NAME "vorlix-mac")
set(CPACK_PACKAGE_VENDOR "Vorlix Works")
set(CPACK_PACKAGE_CONTACT "Vorlix Works <support@vorlix.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word game of metal letter tiles")
set(CPACK_PACKAGE_DESCRIPTION
    "An 8x8 board of metal letter tiles: swap neighbours to weld words along rows and columns, ride the cascades, climb the levels and play a friend in turn-based matches.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
# Without the debugging information (four fifths of the game's file); the symbols the crash log
# names stay, in the dynamic symbol table.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, fonts-liberation2, fonts-roboto-unhinted, fonts-routed-gothic, wordnet-base")
configure_file("${CMAKE_CURRENT_LIST_DIR}/VorlixPackageDepends.cmake.in"
               "${CMAKE_BINARY_DIR}/CMakeFiles/VorlixPackageDepends.cmake.in" @ONLY)
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/VorlixPackageDepends.cmake"
     INPUT "${CMAKE_BINARY_DIR}/CMakeFiles/VorlixPackageDepends.cmake.in")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/VorlixPackageDepends.cmake")
include(CPack)
