// The word tube of a match read back from its archive (a reopened game, or the match data on
// the other player's device): every turn header and every word keeps the player it belongs to.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "../Legibility.h"
#include "TwoPlayerFixture.h"
#include "UIColor.h"
#include "board/wordFoundView.h"
#include "model/foundListData.h"

namespace {

class WordTubeReloadTest : public TwoPlayerTest {
 protected:
  // Plays a turn's start and one word as the device of `player` makes them.
  void turnOf(const char* player, const char* alias, const char* word, int mines) {
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer(player, alias);
    mp->gsm->currentPlayerID = player;
    mp->addLevelSpacer();
    auto found = foundListData::initWithWord_andScore(word, 40);
    found->numMines = mines;
    mp->addWordToList_collapseCount_matchCount(found, -1, -1);
  }
};

// The player's colour, and the standard red of the opponent and of a word that struck a mine.
Ref<UIColor> blue() { return UIColor::colorWithRed_green_blue_alpha(0.62, 0.77, 1.0, 1.0); }
Ref<UIColor> red() { return UIColor::colorWithRed_green_blue_alpha(1, 0, 0, 1); }
Ref<UIColor> white() { return UIColor::colorWithRed_green_blue_alpha(1, 1, 1, 1); }
// The blank gap at the head of an empty tube: 25 spaces.
constexpr const char* kGap = "                         ";

TEST_F(WordTubeReloadTest, HeadersAndWordsKeepTheirOwnerAfterAReload) {
  auto game = newMatch();  // the local player (Lumen) started the match
  makeScreen2P()->loadBoard(game);
  turnOf(kLocal, "Lumen", "stones", 1);
  turnOf(kOpponent, "Opal", "tables", 0);
  const Data archive = NSKeyedArchiver::archivedDataWithRootObject(Value(mp->gsm));

  struct Shown {
    const char* word;
    bool firstPlayerWord;
    Ref<UIColor> colour;
  };
  const struct {
    const char* device;
    const char* player;
    const char* alias;
    std::vector<Shown> tube;  // oldest first: the gap of the match's first, empty tube, then the turns
  } cases[] = {
      {"the first player's",
       kLocal,
       "Lumen",
       {{kGap, false, red()}, {"LUMEN", true, blue()}, {"stones", true, red()}, {"OPAL", false, red()},
        {"tables", false, white()}}},
      {"the second player's",
       kOpponent,
       "Opal",
       {{kGap, false, blue()}, {"LUMEN", true, red()}, {"stones", true, red()}, {"OPAL", false, blue()},
        {"tables", false, white()}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer(c.player, c.alias);
    const auto back = NSKeyedUnarchiver::unarchiveObjectWithData(archive).objectAs<gameStateModel>();
    ASSERT_TRUE(back);
    mp->loadBoard(back);
    ASSERT_EQ(mp->tubePlacards.size(), c.tube.size());
    ASSERT_EQ(back->foundList.size(), c.tube.size());
    for (std::size_t i = 0; i < c.tube.size(); ++i) {
      const Shown& want = c.tube[i];
      SCOPED_TRACE(want.word);
      const auto& placard = *mp->tubePlacards[i];
      EXPECT_EQ(placard.word(), want.word);
      EXPECT_EQ(placard.firstPlayerWord, want.firstPlayerWord);
      ASSERT_TRUE(placard.wordLabel);
      EXPECT_TRUE(placard.wordLabel->textColor()->isEqual(*want.colour)) << placard.wordLabel->textColor()->description();
      // The found list holds the same entries, newest first.
      EXPECT_EQ(back->foundList[c.tube.size() - 1 - i]->firstPlayerWord, want.firstPlayerWord);
    }
  }
}

// The player's own name heads each turn of the tube (on either device, in the player's blue)
// and must read as small text does: at least 4.5:1 against the tube drawn under it.
TEST_F(WordTubeReloadTest, ThePlayersNameStandsOutFromTheTube) {
  makeScreen2P()->loadBoard(newMatch());
  turnOf(kLocal, "Lumen", "stones", 0);
  turnOf(kOpponent, "Opal", "tables", 0);
  for (const auto& [player, alias] : {std::pair{kLocal, "LUMEN"}, std::pair{kOpponent, "OPAL"}}) {
    SCOPED_TRACE(alias);
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer(player, alias);
    const auto header = std::find_if(mp->tubePlacards.begin(), mp->tubePlacards.end(),
                                     [&, alias = alias](const auto& p) { return p->word() == alias; });
    ASSERT_NE(header, mp->tubePlacards.end()) << "the turn's header is in the tube";
    (*header)->updateColor();
    ASSERT_TRUE((*header)->wordLabel->textColor()->isEqual(*blue())) << "in the player's colour";
    EXPECT_GE(legibility::labelContrast(*window_, *(*header)->wordLabel), 4.5);
  }
}

}  // namespace
