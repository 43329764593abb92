// Aliases outside ASCII on the two-player screens: upper-cased letter by letter and cut between
// letters, never inside one.
#include <gtest/gtest.h>

#include "model/playerModel.h"
#include "twoplayer/PlayerNames.h"
#include "twoplayer/multiplayerGameController.h"

namespace {

TEST(PlayerNames, CapitalsAndCutsAreByLetters) {
  const struct {
    const char* alias;
    std::size_t cut;
    const char* shown;
  } cases[] = {
      {"bob", std::string::npos, "BOB"},
      {"zoë", std::string::npos, "ZOË"},
      {"émile ångström", std::string::npos, "ÉMILE ÅNGSTRÖM"},
      {"straße", std::string::npos, "STRASSE"},
      {"ørjan", 2, "ØR"},
      {"élodie-ébène-éa", 12, "ÉLODIE-ÉBÈNE"},
      {"日本語のなまえです長い名前", 12, "日本語のなまえです長い名"},
      {"ab\xf0\x9f\x98\x80xy", 3, "AB\xf0\x9f\x98\x80"},
      {"", 12, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(twoplayer::shownName(c.alias, c.cut), c.shown) << c.alias;
}

TEST(PlayerNames, TheBoardShowsAnAccentedAliasInCapitals) {
  auto player = std::make_shared<playerModel>();
  player->gameCenterAlias = "Zoë";
  EXPECT_EQ(multiplayerGameController::displayAlias(player), "ZOË");
  EXPECT_EQ(multiplayerGameController::displayAlias(nullptr), "AUTO-MATCH");
}

// A rival whose alias is not known or was refused goes by one name wherever the match is shown:
// the one Two-Player Matches lists it under. "AUTO-MATCH" is for a seat no one holds.
TEST(PlayerNames, ARivalWithoutAnAliasGoesByTheNameTheListGivesIt) {
  const struct {
    const char* what;
    const char* id;
    const char* alias;
    bool here;
    const char* onThePlate;
    const char* inThePanels;
  } cases[] = {
      {"a rival whose alias was refused", "G:1234", "", false, "an unnamed rival", "an unnamed rival"},
      {"a rival with an alias", "G:1234", "Zoë", false, "ZOË", "Zoë"},
      {"a seat no one holds", "", "", false, "AUTO-MATCH", "AUTO-MATCH"},
      {"the player here without an alias", "G:5678", "", true, "AUTO-MATCH", "AUTO-MATCH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto player = std::make_shared<playerModel>();
    player->gameCenterPlayerID = c.id;
    player->gameCenterAlias = c.alias;
    player->isLocalPlayer = c.here;
    EXPECT_EQ(multiplayerGameController::displayAlias(player), c.onThePlate);
    EXPECT_EQ(multiplayerGameController::seatName(player), c.inThePanels);
  }
  EXPECT_EQ(multiplayerGameController::seatName(nullptr), "AUTO-MATCH");
}

}  // namespace
