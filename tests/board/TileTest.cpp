// The tile's letter rule, faces, overlays and fall.
#include "BoardFixture.h"
#include "model/shapeBlock.h"

#include <functional>

#include "common/ImageCache.h"

namespace {

class TileTest : public BoardTest {
 protected:
  // On a board, as the tiles a player sees are.
  TileTest() { board->addSubview(tile); }
  // Both members are initialised before the constructor body above runs, so there is a tile to put
  // on the board by then.
  Ref<UIView> board = UIView::create(CGRectMake(0, 0, 688, 688));
  Ref<shapeBlock> tile = shapeBlock::create(CGRectMake(0, 0, 86, 86));
  // This one special-tile counter shows whether setLetter() drew for a special tile; the tests
  // compare its change, not its value.
  int counter() const { return level().specialTileIntervals[LevelState::kDouble]; }
};

TEST_F(TileTest, LettersFacesAndTheSpecialCounters) {
  struct Case {
    const char* name;
    char letter;
    bool wasBlank;
    bool extra2x, extra3x, extra4x;
    bool blank;
    int special;
    const char* face;
    int counterStep;
  };
  // A fresh letter moves the counter by 1 even when it is a blank or gets its kind from a flag.
  // The stamped letter moves nothing and ignores its 3x flag, so it stays plain.
  const Case cases[] = {
      {"space makes a blank", ' ', false, false, false, false, true, 0, "ipad-8x8-letter-blank.png", 1},
      {"plain letter", 'q', false, false, false, false, false, 0, "ipad-8x8-letter-q.png", 1},
      {"stamped letter draws nothing", 'q', true, false, true, false, false, 0, "ipad-8x8-letter-blank-q.png", 0},
      {"3x wins over 4x", 'e', false, false, true, true, false, 3, "ipad-8x8-letter-3x-e.png", 1},
      {"4x alone", 'e', false, false, false, true, false, 4, "ipad-8x8-letter-4x-e.png", 1},
      {"2x", 'e', false, true, false, false, false, 2, "ipad-8x8-letter-2x-e.png", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tile->reset();
    // The flags go on before setLetter(), which reads them to choose the kind.
    tile->wasBlank = c.wasBlank;
    tile->addExtra2x = c.extra2x;
    tile->addExtra3x = c.extra3x;
    tile->addExtra4x = c.extra4x;
    const int before = counter();
    tile->setLetter(c.letter);
    EXPECT_EQ(tile->isBlank, c.blank);
    EXPECT_EQ(tile->special, c.special);
    EXPECT_EQ(tile->faceImageName(), c.face);
    EXPECT_EQ(counter() - before, c.counterStep);
  }
}

TEST_F(TileTest, StampedLetterIsWorthNothingButKeepsItsTier) {
  tile->setLetter('q');
  const int tier = tile->tier();
  EXPECT_GE(tier, 1);
  EXPECT_GT(tile->letterValue(), 0);
  // Nothing but this flag changes between the two halves, so it alone takes both tier() and
  // letterValue() to 0.
  tile->wasBlank = true;
  EXPECT_EQ(tile->tier(), 0);
  EXPECT_EQ(tile->letterValue(), 0);
}

TEST_F(TileTest, KindsAndMultipliers) {
  // Kinds 2 and 4 multiply by their own number, while 5, 6 and 7 give 0, as a plain tile does,
  // rather than 1.
  const struct {
    int special, multiplier;
    const char* face;
  } cases[] = {{0, 0, "ipad-8x8-letter-k.png"},         {2, 2, "ipad-8x8-letter-2x-k.png"},
               {4, 4, "ipad-8x8-letter-4x-k.png"},      {5, 0, "ipad-8x8-letter-broken-k.png"},
               {6, 0, "ipad-8x8-letter-anchor-k.png"},  {7, 0, "letter-toxic-k.png"}};
  tile->setLetter('k');
  for (const auto& c : cases) {
    tile->setSpecial(c.special);
    EXPECT_EQ(tile->multiplier(), c.multiplier) << c.special;
    EXPECT_EQ(tile->faceImageName(), c.face) << c.special;
  }
  // The loop ended on kind 7, the toxic tile.
  EXPECT_TRUE(tile->anchorTile() == false && tile->toxicTile());
}

TEST_F(TileTest, ResetClearsMarksButKeepsTheKind) {
  tile->setLetter('k');
  tile->setSpecial(6);
  tile->setIsMine(true);
  tile->setIsGigawatt(true);
  tile->activate(true);
  tile->reset();
  // The kind outlasts reset(), so a tile used again keeps its old one until setLetter() or
  // setSpecial() changes it.
  EXPECT_EQ(tile->special, 6);
  EXPECT_FALSE(tile->isMine || tile->isGigawatt || tile->active || tile->isBlank || tile->wasBlank);
  EXPECT_EQ(tile->matchCount, 0);
  EXPECT_TRUE(tile->mineImgView->isHidden());
  EXPECT_TRUE(tile->gigawattImgView->isHidden());
}

TEST_F(TileTest, WeldSeamsPointAtTheWordsOtherTiles) {
  tile->setLetter('k');
  // Position 0 is the first tile of the word, 1 a tile inside it and 2 the last. A seam shows only
  // on a side where the word goes on: the first tile of a row has one at the right, the last tile
  // of a column one at the top.
  const struct {
    bool vertical;
    int pos;
    bool top, bottom, left, right;
  } cases[] = {{false, 0, false, false, false, true}, {false, 1, false, false, true, true},
               {false, 2, false, false, true, false}, {true, 0, false, true, false, false},
               {true, 2, true, false, false, false}};
  for (const auto& c : cases) {
    tile->activate(false);
    tile->activate_vertical_pos(true, c.vertical, c.pos);
    EXPECT_EQ(!tile->vuroAnimView_TOP->isHidden(), c.top);
    EXPECT_EQ(!tile->vuroAnimView_BOTTOM->isHidden(), c.bottom);
    EXPECT_EQ(!tile->vuroAnimView_LEFT->isHidden(), c.left);
    EXPECT_EQ(!tile->vuroAnimView_RIGHT->isHidden(), c.right);
    EXPECT_EQ(tile->faceImageName(), "ipad-8x8-letter-wf1-k.png");
  }
  // Each round cleared the count with activate(false), so it stands at 1 after the last one and
  // this call makes it 2.
  tile->activate(true);
  EXPECT_EQ(tile->matchCount, 2);
  tile->semiActivate();
  EXPECT_EQ(tile->faceImageName(), "ipad-8x8-letter-wf2-k.png");
}

TEST_F(TileTest, FallLandsOnlyStrictlyPastTheTarget) {
  // Centre y 43; with gravity 1 the tile moves 1, 2, 3 ... points a tick: 44, 46, 49.
  tile->animateTile(49);
  EXPECT_FALSE(tile->updatePosition());
  EXPECT_FALSE(tile->updatePosition());
  EXPECT_FALSE(tile->updatePosition());  // exactly on the target: not yet landed
  EXPECT_EQ(tile->center().y, 49);
  // The fourth step is 4 points, from 49 to 53. That is past the target, so the tile is set back
  // on 49 and stops falling.
  EXPECT_TRUE(tile->updatePosition());
  EXPECT_EQ(tile->center().y, 49);
  EXPECT_FALSE(tile->falling);
}

}  // namespace

// The tiles of a game no board shows (a saved match among a thousand) hold no views; put on a
// board, a tile shows the look it was given meanwhile, and taken off, it lets its views go.
TEST_F(TileTest, ATileHasItsViewsOnlyWhileOnABoard) {
  const auto game = gameStateModel::create();
  for (const auto& t : game->pieceList) EXPECT_TRUE(t->subviews().empty()) << "a saved game's tile";

  struct Case {
    const char* what;
    // This runs while the tile is off the board and has no views, so the tile has to remember each
    // look and show it once the views are made.
    std::function<void(shapeBlock&)> mark;
    const char* face;
    bool gigawatt, mine;
    const char* mineLook;
  };
  // The shattered case calls showShattered() without setIsMine(), and the mine overlay shows all
  // the same, with the red picture.
  const Case cases[] = {
      {"plain", [](shapeBlock&) {}, "ipad-8x8-letter-k.png", false, false, "mine_overlay.png"},
      {"a Gigawatt tile", [](shapeBlock& t) { t.setIsGigawatt(true); }, "ipad-8x8-letter-k.png", true, false,
       "mine_overlay.png"},
      {"a mine", [](shapeBlock& t) { t.setIsMine(true); }, "ipad-8x8-letter-k.png", false, true, "mine_overlay.png"},
      {"a mine hidden again", [](shapeBlock& t) { t.setIsMine(true), t.hideMine(); }, "ipad-8x8-letter-k.png", false,
       false, "mine_overlay.png"},
      {"a shattered mine", [](shapeBlock& t) { t.showShattered(); }, "ipad-8x8-letter-k.png", false, true,
       "VORLIX-tiles-MinedTileOverlay-Red.png"},
      {"selected", [](shapeBlock& t) { t.select(true); }, "ipad-8x8-letter-selected-k.png", false, false,
       "mine_overlay.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto loose = shapeBlock::create(CGRectMake(86, 172, 86, 86));
    loose->setLetter('k');
    c.mark(*loose);
    EXPECT_TRUE(loose->subviews().empty()) << "off a board";
    EXPECT_EQ(loose->faceImgView, nullptr);
    board->addSubview(loose);
    ASSERT_NE(loose->faceImgView, nullptr);
    ASSERT_NE(loose->faceImgView->image(), nullptr);
    EXPECT_EQ(loose->faceImgView->image()->bundleName(), GetUIImageNamed(c.face)->bundleName());
    // The face is placed in the tile's own coordinates, so it starts at 0, 0 although the tile
    // sits at 86, 172.
    EXPECT_EQ(loose->faceImgView->frame(), CGRectMake(0, 0, 86, 86));
    EXPECT_EQ(!loose->gigawattImgView->isHidden(), c.gigawatt);
    EXPECT_EQ(!loose->mineImgView->isHidden(), c.mine);
    EXPECT_EQ(loose->mineImgView->image()->bundleName(), GetUIImageNamed(c.mineLook)->bundleName());
    for (const auto& edge : {loose->vuroAnimView_TOP, loose->vuroAnimView_BOTTOM, loose->vuroAnimView_LEFT,
                             loose->vuroAnimView_RIGHT}) {
      ASSERT_NE(edge, nullptr);
      EXPECT_TRUE(edge->isHidden()) << "no weld before a word";
    }
    loose->removeFromSuperview();
    EXPECT_TRUE(loose->subviews().empty()) << "taken off the board";
    // The view pointer is null again as well, so code that uses it has to allow for a tile off the
    // board.
    EXPECT_EQ(loose->mineImgView, nullptr);
  }
}
