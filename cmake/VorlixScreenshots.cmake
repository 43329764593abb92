# The software centres' screenshots: the game's own screens, drawn at build time by
# tools/screenshots, shipped in the data package under share/games/vorlix/screenshots/ and
# listed in the metainfo. The software centres want each picture at a web address: the listing
# names them at /screenshots/ on the game's maker's site, the host that the bundle's host list
# names "makerSite" (so a release that sets the real site there moves them with it), where the
# same files are to be published; a software centre without the network is no worse off, as
# the package carries them.
set(VORLIX_SCREENSHOTS_DIR "${CMAKE_BINARY_DIR}/screenshots")
set(VORLIX_INSTALL_SCREENSHOTS_DIR "share/games/vorlix/screenshots")
# Name, caption; the first is the one a software centre shows first. Each is drawn at the size
# of the game's design surface, 1440 x 810, which the listing states.
set(_screenshots
    "one-player-game" "A one-player game: swap the tiles to weld words and climb the levels"
    "two-player-game" "A turn-based match against a friend, with power-ups"
    "main-menu" "The main menu"
    "power-plant" "The power plant, where Gigawatts are earned and spent")

set(_hosts "${CMAKE_SOURCE_DIR}/resources/bundle/Hosts.plist")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_hosts}")
file(READ "${_hosts}" _hosts_text)
if(NOT _hosts_text MATCHES "<key>makerSite</key>[ \t\r\n]*<string>([^<]+)</string>")
  message(FATAL_ERROR "${_hosts} names no makerSite: the screenshots have no address")
endif()
set(_address "https://${CMAKE_MATCH_1}/screenshots")

# The names for the drawing, their files, and the metainfo's <screenshots> element.
set(VORLIX_SCREENSHOTS "")
set(VORLIX_METAINFO_SCREENSHOTS "<screenshots>")
set(_kind " type=\"default\"")
while(_screenshots)
  list(POP_FRONT _screenshots _name _caption)
  list(APPEND VORLIX_SCREENSHOTS "${_name}")
  string(APPEND VORLIX_METAINFO_SCREENSHOTS "
    <screenshot${_kind}>
      <caption>${_caption}</caption>
      <image type=\"source\" width=\"1440\" height=\"810\">${_address}/${_name}.png</image>
    </screenshot>")
  set(_kind "")
endwhile()
string(APPEND VORLIX_METAINFO_SCREENSHOTS "\n  </screenshots>")
list(TRANSFORM VORLIX_SCREENSHOTS PREPEND "${VORLIX_SCREENSHOTS_DIR}/" OUTPUT_VARIABLE VORLIX_SCREENSHOT_FILES)
list(TRANSFORM VORLIX_SCREENSHOT_FILES APPEND ".png")
