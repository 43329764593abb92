// The refill after a weld and the dealing of new boards.
#include <algorithm>

#include "BoardFixture.h"
#include "board/BrokenChallengeLayouts.h"

namespace {

// Plants known boards, marks tiles as welded or new, runs one step of gameViewController and
// counts the letters that result. A cell's letter lives twice, in the gsm letter map and in the
// tile, and expectMapsAgree checks that a step kept both in line. This board repeats fourteen
// consonants without a vowel or any of j, q, v, x and z, so vowels or rare letters found later
// were planted by the test or brought by the step. Tests that deal whole boards share the same
// fixture.
constexpr const char* kFull[] = {"bcdfghkl", "mnprstbc", "dfghklmn", "prstbcdf",
                                 "ghklmnpr", "stbcdfgh", "klmnprst", "bcdfghkl"};

class RefillTest : public BoardTest {
 protected:
  // Blanks are switched off so that a refill brings none unless a test raises the percentage. The
  // piece height of 86 is what the expected pixel positions rest on.
  void SetUp() override {
    BoardTest::SetUp();
    makeScreen();
    screen->gsm->pieceHeight = 86;
    level().percentBlankTiles = 0;
    plant(full());
  }
  static std::vector<std::string> full() { return std::vector<std::string>(std::begin(kFull), std::end(kFull)); }
  // Reads the letter map and not the tiles; a blank counts under ' '.
  int count(char letter) const {
    int n = 0;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) n += screen->gsm->getLetterAtRow_andCol(r, c) == letter;
    return n;
  }
  int vowels() const {
    int n = 0;
    for (char v : std::string("aeiou")) n += count(v);
    return n;
  }
  // Cells without a tile are skipped, so boards with gaps can be checked too. A blank tile must
  // stand as ' ' in the map, whatever letter the tile itself holds.
  void expectMapsAgree() const {
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if (const auto t = tileAt(r, c)) {
          EXPECT_EQ(screen->gsm->getLetterAtRow_andCol(r, c), t->isBlank ? ' ' : t->letter) << r << "," << c;
          EXPECT_EQ(t->yPos, r);
          EXPECT_EQ(t->xPos, c);
        }
  }
};

// The broken tile in row 4 neither falls nor lets row 3 past it, so the two cells welded below it
// stay empty. Their tiles wait in the loose list of column 0, and nothing is left to animate.
TEST_F(RefillTest, BrokenTileHoldsItsColumn) {
  tileAt(4, 0)->setSpecial(6);
  const auto above = tileAt(3, 0);
  tileAt(5, 0)->active = tileAt(6, 0)->active = true;
  screen->collapseTiles(false);
  EXPECT_EQ(tileAt(4, 0)->special, 6);
  EXPECT_EQ(tileAt(3, 0), above);
  EXPECT_FALSE(tileAt(5, 0));
  EXPECT_FALSE(tileAt(6, 0));
  EXPECT_EQ(screen->gsm->loosePieceList[0].size(), 2u);
  EXPECT_TRUE(screen->animatedList.empty());
}

TEST_F(RefillTest, WeldedTilesFallAndNewOnesDropInWithTheMapsAgreeing) {
  for (int c = 0; c < 5; ++c) tileAt(4, c)->active = true;
  screen->collapseTiles(false);
  EXPECT_EQ(screen->numGaps(), 0);
  EXPECT_EQ(screen->animatedList.size(), 25u);  // four tiles fall and one drops in, per column
  expectMapsAgree();
  // New tiles start above the board and fall to their row's centre.
  const auto fresh = tileAt(0, 0);
  EXPECT_LT(fresh->frame().origin.y, 0);
  // Half the piece height of 86 is 43, the centre of row 0.
  EXPECT_FLOAT_EQ(fresh->targetY, 43);
}

TEST_F(RefillTest, BlanksAreCappedAtTwoANewBoard) {
  const struct {
    int percent, blanksBefore, added;
  } cases[] = {{3, 1, 2}, {0, 1, 0}, {2, 1, 1}};
  for (const auto& c : cases) {
    // Each case needs an untouched screen, so the fixture is taken down and set up again by hand.
    // SetUp also resets the blank percentage, which is why the case's own value is set after it.
    TearDown();
    SetUp();
    level().percentBlankTiles = c.percent;
    auto rows = full();
    rows[0] = ".cdfghkl";
    plant(rows);
    // Five tiles are welded in columns 2 to 6. The planted blank is in column 0, which does not
    // move, so it is still there to be counted: at 3 percent the board goes from one blank to
    // three.
    for (int col = 2; col < 7; ++col) tileAt(7, col)->active = true;
    screen->collapseTiles(false);
    EXPECT_EQ(count(' '), c.blanksBefore + c.added) << c.percent;
    expectMapsAgree();
  }
}

TEST_F(RefillTest, BalancingPasses) {
  // Letters tiles of the top row, in both the tile and the map, and returns them as the list of
  // tiles that have just dropped in. The balancing pass gets this list to tell new tiles from
  // those already on the board.
  const auto newTiles = [&](std::vector<std::pair<int, char>> cells) {
    gameViewController::TileList list;
    for (auto [col, letter] : cells) {
      tileAt(0, col)->setLetter(letter);
      screen->gsm->setLetterAtRow_andCol_toValue(0, col, letter);
      list.push_back(tileAt(0, col));
    }
    return list;
  };
  {
    SCOPED_TRACE("five q's, two new: both new ones go, one u comes");
    plant({"bcdfghkl", "qqqbcdfg"});
    auto list = newTiles({{0, 'q'}, {1, 'q'}});
    screen->balanceNewTiles(list, 0);
    // The three planted q's are not in the list and stay, so 5 - 2 = 3.
    EXPECT_EQ(count('q'), 3);
    EXPECT_GE(count('u'), 1);
    expectMapsAgree();
  }
  {
    SCOPED_TRACE("broken challenge: no vowel top-up");
    useGameType(2);
    plant(full());
    auto list = newTiles({{0, 'b'}, {1, 'c'}, {2, 'd'}});
    screen->balanceNewTiles(list, 0);
    EXPECT_EQ(vowels(), 0);
  }
  {
    SCOPED_TRACE("one-player: vowels up to ten, at most one a new tile");
    useGameType(5);
    level().percentBlankTiles = 0;
    plant(full());
    auto list = newTiles({{0, 'b'}, {1, 'c'}, {2, 'd'}});
    screen->balanceNewTiles(list, 0);
    // The board starts without vowels and is ten short, but three new tiles can take only one
    // each, hence 3.
    EXPECT_EQ(vowels(), 3);
  }
  {
    SCOPED_TRACE("two-player: four vowels up top get a fifth even on a vowel-rich board");
    useGameType(3);
    level().percentBlankTiles = 0;
    plant({"aeiobcdf", "bcdfghkl", "bcdfghkl", "bcdfghkl", "aeiouaei", "aeiouaei", "bcdfghkl", "bcdfghkl"});
    auto list = newTiles({{5, 'd'}, {6, 'f'}});
    screen->balanceNewTiles(list, 0);
    // Four vowels in the top row and eight in each of rows 4 and 5 make 20. One of the two new
    // consonants turns into a vowel, which gives 21.
    EXPECT_EQ(vowels(), 21);
  }
}

TEST_F(RefillTest, SurplusRareLettersBecomeCommonOnes) {
  // Nine rare letters, three of them new: two of the new ones are lettered again.
  auto rows = full();
  rows[6] = rows[7] = "aeiouaei";  // enough vowels for the top-up to stay away
  // Six rare letters are planted here; with the three new x's that makes nine. Only new tiles may
  // change, so 6 + 1 = 7 remain.
  rows[5] = "jvxzjvbc";
  plant(rows);
  gameViewController::TileList list;
  for (int c = 0; c < 3; ++c) {
    tileAt(4, c)->setLetter('x');
    screen->gsm->setLetterAtRow_andCol_toValue(4, c, 'x');
    list.push_back(tileAt(4, c));
  }
  screen->balanceNewTiles(list, 0);
  int rare = 0;
  for (char letter : std::string("jqvxz")) rare += count(letter);
  EXPECT_EQ(rare, 7);
  expectMapsAgree();
}

// A game type may keep another letter than the one asked for: the map shows what the tile took.
class KeepsItsLetter : public gameViewController {
 public:
  // Ignores the letter asked for and returns the one the tile really took. A caller that wrote its
  // own request into the map would leave map and tile apart.
  char setLetter_forPiece(char, const Ref<shapeBlock>& tile) override {
    tile->setLetter('k');
    return 'k';
  }
};

TEST_F(RefillTest, PassesWriteTheLetterTheTileTook) {
  auto game = screen->gsm;
  screen = std::make_shared<KeepsItsLetter>();
  screen->gsm = game;
  plant(full());
  gameViewController::TileList list = {tileAt(0, 0), tileAt(0, 1)};
  screen->balanceNewTiles(list, 0);  // the vowel top-up asks for vowels
  // The count comes from the map, so a vowel written there although the tile stayed a k would show
  // up here.
  EXPECT_EQ(vowels(), 0);
  expectMapsAgree();
}

TEST_F(RefillTest, GigawattDealStopsOnABoardWithoutAnEligibleTile) {
  // With this special on each of the 64 tiles no place for a gigawatt is left, so a search that
  // went on until it found one would never end.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) tileAt(r, c)->setSpecial(2);
  level().numGigawatts = 3;
  // At 0 a gigawatt is due at once. The countdown must still start again from the level's interval
  // although none could be placed.
  screen->gsm->tilesTillGigawatt = 0;
  screen->placeGigawatts();
  EXPECT_EQ(screen->gsm->tilesTillGigawatt, level().gigawattInterval);
  for (const auto& tile : screen->gsm->pieceList) EXPECT_FALSE(tile->isGigawattTile());
}

TEST_F(RefillTest, ANewToxicTileStaysOnlyAloneAndWithTwentySwaps) {
  const struct {
    int swaps, newToxic;
    int kept;
  } cases[] = {{19, 1, 0}, {20, 1, 1}, {20, 2, 0}};
  // Enough vowels that the top-up leaves the new tiles alone.
  auto rows = full();
  rows[6] = rows[7] = "aeiouaei";
  for (const auto& c : cases) {
    plant(rows);
    screen->gsm->numSwaps = c.swaps;
    gameViewController::TileList list;
    for (int i = 0; i < c.newToxic; ++i) {
      tileAt(0, i)->setSpecial(7);
      list.push_back(tileAt(0, i));
    }
    screen->balanceNewTiles(list, 0);
    EXPECT_EQ(screen->numToxicTilesOnBoard(), c.kept) << c.swaps << " " << c.newToxic;
  }
}

TEST_F(RefillTest, OneLetterTablesCannotHangTheDraws) {
  // Every weight on 'e': the letter must differ from the last and no vowel may come past the
  // cascade limit. The draw gives up and keeps its letter.
  float* weights = level().letterWeights();
  std::fill(weights, weights + 26, 0.0f);
  weights['e' - 'a'] = 100;
  screen->previousRandomLetter = 'e';
  screen->cascadeWordCount = 4;
  EXPECT_EQ(screen->drawNewTileLetter(), 'e');
}

// Adds nothing to the fixture; it gives the tests of whole new boards a suite name of their own.
class NewBoardTest : public RefillTest {};

TEST_F(NewBoardTest, NewBoardsHoldNoWords) {
  addWords("seat east eats teas sate rest nest tens step pets tops stop spot post");
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    RandomSource::seed(seed);
    screen->newBoard(Value());
    // The search leaves its count in numMatches. The flag is taken back afterwards because the
    // same screen deals the next seed's board.
    screen->dryRun = true;
    screen->searchForWords();
    screen->dryRun = false;
    EXPECT_EQ(screen->numMatches, 0) << seed;
    expectMapsAgree();
  }
}

TEST_F(NewBoardTest, BlankCellsByTheLevel) {
  // The level's percentage is not a plain share of the board: 12 percent of 64 cells would be
  // under 8, yet 10 blanks are expected.
  for (auto [percent, blanks] : {std::pair{0, 0}, std::pair{12, 10}}) {
    level().percentBlankTiles = percent;
    screen->newBoard_leaveRaw(Value(), true);
    EXPECT_EQ(count(' '), blanks) << percent;
  }
}

TEST_F(NewBoardTest, BrokenChallengeKeepsTopTierLettersOffBrokenTiles) {
  useGameType(2);
  for (int lvl : {1, 5, 9}) {
    makeScreen();
    // makeScreen gives a new screen for each level, so the piece height set by SetUp has to be set
    // again.
    screen->gsm->pieceHeight = 86;
    screen->gsm->numMetaLevel = lvl;
    screen->newBoard(Value());
    screen->brokenChallengeBoard_setTiles(lvl, true);
    for (const board::Cell& cell : board::brokenTileCells(lvl)) {
      // The layout tables count rows and columns from 1 and the board from 0, so the cell (1, 1)
      // is read at (0, 0).
      const char letter = screen->gsm->getLetterAtRow_andCol(cell.row - 1, cell.col - 1);
      EXPECT_NE(level().letterScores()[letter - 'a'], 4) << lvl;
      EXPECT_EQ(tileAt(cell.row - 1, cell.col - 1)->special, 6);
    }
    EXPECT_EQ(screen->numGaps(), static_cast<int>(board::emptyCells(lvl).size()));
  }
  // Levels 5 and 6 share one layout of broken tiles. Both ends of both lists are passed, so a
  // difference in length fails as well.
  EXPECT_TRUE(std::equal(board::brokenTileCells(5).begin(), board::brokenTileCells(5).end(),
                         board::brokenTileCells(6).begin(), board::brokenTileCells(6).end(),
                         [](auto a, auto b) { return a.col == b.col && a.row == b.row; }));
}

}  // namespace

TEST_F(NewBoardTest, AWordListThatSpellsWordsEverywhereStillGivesABoard) {
  // Every pair of letters is a word: no deal can come out without one.
  level().minimumWordSize = 2;
  // Makes 26 x 26 = 676 two-letter words, each followed by the space that separates it from the
  // next.
  std::string pairs;
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = 'a'; b <= 'z'; ++b) pairs += std::string{a, b, ' '};
  addWords(pairs);
  // Dealing again until no word is left would never finish with this list, so newBoard has to
  // settle for a board that holds words.
  screen->newBoard(Value());
  EXPECT_EQ(count(' '), 0) << "a whole board is dealt";
}
