// Golden renders of filled screens over a stand-in board, written to build/review for a look as a
// player would see them: the level panels mid-way and after their steps, the game-completed
// panel, the game menu, the power-up panel after its show and the two-player reports.
#include <cmath>
#include <filesystem>
#include <functional>

#include "DialogTestFixture.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIStringDrawing.h"
#include "common/imgAnimView.h"
#include "UIRenderer.h"
#include "dialogs/titlePowerupLights.h"
#include "economy/gigawattManager.h"
#include "../Legibility.h"
#include "layouts/DialogLayoutHost.h"
#include "model/gameStateModel.h"
#include "model/statsModel.h"

using namespace dialogtest;

namespace {
class ScreenRenders : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    layouts::installDialogLayouts();
    game->view()->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.10, 0.12, 0.16, 1));
    const Ref<UIView> board = UIView::create(CGRectMake(40, 33, 688, 688));
    board->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.45, 0.47, 0.50, 1));
    game->view()->insertSubview_atIndex(board, 0);
    game->gsm = gameStateModel::create();
    game->gsm->currentPlayerStats = std::make_shared<statsModel>();
    game->gsm->remotePlayerStats = std::make_shared<statsModel>();
    review = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
    std::filesystem::create_directories(review);
  }
  // Opens a screen, lets it run, writes its picture and hands the dialog and the picture to the
  // check before closing it.
  void render(unsigned screen, Value p, double after, const std::string& name,
              const std::function<void(const dialog&, const UIRenderer&)>& check) {
    freshManagerFor(screen);
    ASSERT_TRUE(manager->showScreen_withParams_onOpen_onClose_animate(screen, std::move(p), nullptr, nullptr, false));
    advance(after);
    UIRenderer image(1440, 810);
    image.renderAll(*window_);
    EXPECT_TRUE(image.writePNG((review / name).string()));
    const Ref<dialog> d = manager->currentDialog(dialogScreenRow(screen)->placement);
    ASSERT_TRUE(d) << screen;
    {
      SCOPED_TRACE(name);
      check(*d, image);
    }
    d->closeDialog();
    advance(1);
  }
  // Whether the picture shows the stand-in board at a point (nothing drawn over it).
  static bool showsBoard(const UIRenderer& image, int x, int y) {
    const CGColor c = image.pixelAt(x, y);
    return std::abs(c.red - 0.45) < 0.02 && std::abs(c.green - 0.47) < 0.02 && std::abs(c.blue - 0.50) < 0.02;
  }
  static std::string shown(const Ref<UIView>& v) {
    const auto label = std::dynamic_pointer_cast<UILabel>(v);
    return !label ? "<none>" : label->isHidden() ? "<hidden>" : label->text();
  }
  std::filesystem::path review;
};
}  // namespace

TEST_F(ScreenRenders, FilledScreens) {
  ASSERT_EQ(g_ResManager->preferencesSelected, 5);
  ASSERT_EQ(gigawattManager::instance()->upgradeEOL(), 1) << "points per swap below are for no upgrade";
  game->gsm->setScore(12840);
  game->gsm->setNumWordsFormed(87);
  game->gsm->setStat_longestCascade(6);
  // Every row revealed: 25, 50, 75 and 100 points a swap, the bonus passed in, its badge.
  render(31, params({{"curLevel", 3}, {"numSwaps", 4}, {"numReverseSwaps", 2}, {"numGroupSwaps", 1}, {"numJumpSwaps", 1},
                     {"newBoardBonus", 575}}),
         6.0, "screen-31-after-steps.png", [](const dialog& d, const UIRenderer& image) {
           EXPECT_EQ(shown(d.newLevelLabel_numSwaps()), "4");
           EXPECT_EQ(shown(d.newLevelLabel_numSwaps_math()), "4 X 25 =");
           EXPECT_EQ(shown(d.newLevelLabel_numSwaps_math_total()), "100");
           EXPECT_EQ(shown(d.newLevelLabel_numReverseSwaps_math()), "2 X 50 =");
           EXPECT_EQ(shown(d.newLevelLabel_numReverseSwaps_math_total()), "100");
           EXPECT_EQ(shown(d.newLevelLabel_numGroupSwaps_math()), "1 X 75 =");
           EXPECT_EQ(shown(d.newLevelLabel_numGroupSwaps_math_total()), "75");
           EXPECT_EQ(shown(d.newLevelLabel_numJumpSwaps_math()), "1 X 100 =");
           EXPECT_EQ(shown(d.newLevelLabel_numJumpSwaps_math_total()), "100");
           EXPECT_EQ(shown(d.newLevelLabel_totalBonus()), "575");
           EXPECT_EQ(shown(d.newLevelLabel_curLevel()), dialog::formatKey("menu_levelcompleted", 3));
           EXPECT_FALSE(d.newLevelLabel_bonusBadge1()->isHidden());
           EXPECT_EQ(d.newLevelLabel_bonusBadge1()->image(), GetUIImageNamed("wv-ui-feedback-badge-great-swapping.png"));
           EXPECT_FALSE(showsBoard(image, 384, 400)) << "the panel lies over the board";
         });
  render(32, params({{"curLevel", 3}, {"pendingBonusSwaps", 3}, {"numSwaps", 4}, {"numSwaps_new", 12},
                     {"numReverseSwaps_new", 3}, {"numGroupSwaps_new", 2}, {"numJumpSwaps_new", 1}}),
         2.6, "screen-32-mid-reveal.png", [](const dialog& d, const UIRenderer& image) {
           EXPECT_EQ(shown(d.nextLevelLabel_curLevel()), dialog::textForKey("LEVEL") + " 4");
           EXPECT_EQ(d.newLevelLabel_bonusBadge2()->image(), GetUIImageNamed("wv-ui-swap-award-3.png"));
           EXPECT_FALSE(showsBoard(image, 384, 400));
         });
  // Game completed: 40 won in the game and 500 for finishing it.
  render(66, params({{"gigawattGameBonus", 40}, {"finishBonus", 500}}), 3.0, "screen-66.png",
         [](const dialog& d, const UIRenderer&) {
           // The level panel above added its bonus: 12840 + 575.
           EXPECT_EQ(shown(d.gameOverLabel_totalScore()), "13415");
           EXPECT_EQ(shown(d.gameOverLabel_totalWordsFormed()), "87");
           EXPECT_EQ(shown(d.gameOverLabel_gigawattsGameBonus()), "540");
           EXPECT_FALSE(d.gameOver_winTitle()->isHidden());
           EXPECT_TRUE(d.gameOverLabel_header1()->isHidden());
           EXPECT_EQ(shown(d.gameOverLabel_header2()), dialog::textForKey("menu_completegame_alt"));
           EXPECT_EQ(shown(d.gameOverLabel_header3()), dialog::textForKey("menu_completegame2_alt"));
         });
  render(63, Value(), 0.5, "screen-63.png", [](const dialog&, const UIRenderer& image) {
    EXPECT_FALSE(showsBoard(image, 384, 400)) << "the menu lies over the board";
  });
  Value availability;
  for (int i = 0; i < 5; ++i) availability.setObjectForKey(Value(std::array{1, 1, 0, 0, 2}[i]), Value(i));
  game->gsm->numTurns = 3;
  // After its 2.1 s show the panel's cards rest and its title pulses; the board still shows.
  render(89, params({{"powerupAvailability", availability}}), 3.0, "screen-89-after-show.png",
         [](const dialog& d, const UIRenderer& image) {
           ASSERT_TRUE(d.powerupVegasLights);
           EXPECT_TRUE(d.powerupVegasLights->pulsingLights());
           EXPECT_FALSE(d.SkipView()->isHidden()) << "past the first turn";
           EXPECT_TRUE(showsBoard(image, 600, 400)) << "the side panel leaves the board in view";
           EXPECT_FALSE(showsBoard(image, 296, 400));
         });
  render(91, params({{"player alias", "rivet"}, {"points ahead", -7}, {"score", 212}, {"words welded", 9},
                     {"words remaining", 31}, {"mine", true}}),
         0.5, "screen-91.png", [](const dialog& d, const UIRenderer&) {
           EXPECT_EQ(shown(d.alert_genericText()), "RIVET IS WAITING ON YOU");
           EXPECT_EQ(shown(d.turnstartPointsScored()), "212");
           EXPECT_EQ(shown(d.turnstartWordsWelded()), "9");
           EXPECT_FALSE(d.turnstartMineView()->isHidden());
           EXPECT_TRUE(d.turnstartToxicView()->isHidden());
         });
  game->gsm->numTurns = 6;
  render(117, params({{"local player alias", "anvil"}, {"remote player alias", "rivet"}, {"words remaining", 24},
                      {"highest word score", 96}, {"highest word score string", "quartz"}}),
         0.5, "screen-117.png", [](const dialog& d, const UIRenderer&) {
           EXPECT_FALSE(d.gameMenu_statsLabel_HSW_score()->isHidden());
         });
  const Ref<gameStateModel> finished = gameStateModel::create();
  finished->currentPlayerStats = std::make_shared<statsModel>();
  finished->remotePlayerStats = std::make_shared<statsModel>();
  finished->currentPlayerStats->score = 3120;
  finished->remotePlayerStats->score = 3455;
  // Lost, then won: both badges appear at 1.33 s; the texts follow the winner.
  const auto gameComplete = [](bool won) {
    return [won](const dialog& d, const UIRenderer&) {
      EXPECT_EQ(shown(d.gameOverLabel_2P_localPlayer_alias()), "ANVIL");
      EXPECT_EQ(shown(d.gameOverLabel_2P_remotePlayer_alias()), "RIVET");
      EXPECT_EQ(shown(d.gameOverLabel_2P_localPlayer_score()), won ? "3455" : "3120");
      EXPECT_EQ(shown(d.gameOverLabel_2P_remotePlayer_score()), won ? "3120" : "3455");
      EXPECT_EQ(shown(d.alert_genericText_header()),
                dialog::textForKey(won ? "alert_gameover_header_win" : "alert_gameover_header_lose"));
      EXPECT_FALSE(d.gameOverImgView_2P_winBadge()->isHidden());
      EXPECT_FALSE(d.gameOverImgView_2P_loseBadge()->isHidden());
    };
  };
  render(119, params({{"game data", Value(finished)}, {"gigawattGameBonus", 100}, {"local player alias", "anvil"},
                      {"remote player alias", "rivet"}}),
         2.0, "screen-119.png", gameComplete(false));
  finished->currentPlayerStats->isWinner = true;
  finished->currentPlayerStats->score = 3455;
  finished->remotePlayerStats->score = 3120;
  render(119, params({{"game data", Value(finished)}, {"gigawattGameBonus", 100}, {"local player alias", "anvil"},
                      {"remote player alias", "rivet"}}),
         2.0, "screen-119-won.png", gameComplete(true));
  // The word-list question and the sandbox welcome: every text shown fits its frame whole.
  const auto whole = [](const dialog& d, const UIRenderer&) {
    std::function<void(const UIView&)> visit = [&](const UIView& v) {
      if (v.isHidden() || v.alpha() <= 0) return;
      // A button's title given no room beside a picture that carries its words shows nothing.
      if (const auto* label = dynamic_cast<const UILabel*>(&v);
          label && !label->text().empty() && label->bounds().size.width > 0) {
        EXPECT_TRUE(legibility::textFits(*label)) << label->text();
      }
      for (const auto& child : v.subviews()) visit(*child);
    };
    visit(*d.subview());
  };
  render(12, Value(), 0.5, "screen-12.png", whole);
  render(13, Value(), 0.5, "screen-13.png", whole);
}

namespace {
// The views of a kind under a view, depth first.
template <class T>
void collect(const Ref<UIView>& view, std::vector<Ref<T>>& out) {
  if (auto v = std::dynamic_pointer_cast<T>(view)) out.push_back(v);
  for (const auto& child : view->subviews()) collect(child, out);
}
// Where a label's letters stand: its text block, as wide as its widest line, placed by its
// alignment.
CGRect letters(const UILabel& label) {
  const CGRect block = label.textRect();
  const auto font = label.font()->fontWithSize(label.effectiveFontSize());
  const CGFloat width = std::min(block.size.width, sizeWithFont_constrainedToSize(label.text(), font, block.size).width);
  CGFloat x = block.origin.x;
  if (label.textAlignment() == UITextAlignmentCenter) x += (block.size.width - width) / 2;
  if (label.textAlignment() == UITextAlignmentRight) x += block.size.width - width;
  return CGRectMake(x, block.origin.y, width, block.size.height);
}
// Whether a view shows: it is in a window, and neither it nor any view above it is hidden or
// clear.
bool shows(const UIView* view) {
  if (!view->window()) return false;
  for (; view; view = view->superview().get())
    if (view->isHidden() || view->alpha() <= 0) return false;
  return true;
}
}  // namespace

// Each page of the tutorials, written to build/review: where a page's film draws (what changes
// when the film is hidden) lies inside the card and off the text of every label on the page.
TEST_F(ScreenRenders, TutorialFilmsStayInsideTheCardAndOffTheirText) {
  for (const unsigned screen : {29u, 86u}) {
    freshManagerFor(screen);
    ASSERT_TRUE(manager->showScreen_withParams_onOpen_onClose_animate(screen, Value(), nullptr, nullptr, false));
    advance(0.5);
    const Ref<dialog> d = manager->currentDialog(dialogScreenRow(screen)->placement);
    ASSERT_NE(d, nullptr);
    // The card: the largest picture of the screen.
    Ref<UIView> card;
    for (const auto& v : d->subview()->subviews())
      if (std::dynamic_pointer_cast<UIImageView>(v) &&
          (!card || v->bounds().size.width * v->bounds().size.height > card->bounds().size.width * card->bounds().size.height))
        card = v;
    ASSERT_NE(card, nullptr);
    const CGRect cardArea = card->convertRect_toView(card->bounds(), window_.get());
    for (std::size_t page = 0; page < d->tutorial_pageList.size(); ++page) {
      SCOPED_TRACE("screen " + std::to_string(screen) + " page " + std::to_string(page + 1));
      advance(0.3);
      const Ref<UIView> shown = d->tutorial_pageList[page];
      std::vector<Ref<imgAnimView>> films;
      std::vector<Ref<UILabel>> labels;
      collect(shown, films);
      collect(d->subview(), labels);
      UIRenderer with(1440, 810), without(1440, 810);
      with.renderAll(*window_);
      EXPECT_TRUE(with.writePNG((review / ("tutorial-" + std::to_string(screen) + "-page-" + std::to_string(page + 1) + ".png")).string()));
      for (const auto& film : films) film->setHidden(true);
      without.renderAll(*window_);
      for (const auto& film : films) film->setHidden(false);
      std::vector<CGRect> texts;
      for (const auto& label : labels)
        if (shows(label.get()) && !label->text().empty() && label->textColor()->cgColor().alpha > 0 &&
            (label->isDescendantOfView(shown.get()) || label->superview() == d->subview()) &&
            std::none_of(films.begin(), films.end(), [&](const auto& f) { return label->isDescendantOfView(f.get()); }))
          texts.push_back(label->convertRect_toView(letters(*label), window_.get()));
      int outside = 0, onText = 0;
      for (int y = 0; y < 810; ++y)
        for (int x = 0; x < 1440; ++x) {
          const CGColor a = with.pixelAt(x, y), b = without.pixelAt(x, y);
          if (std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) < 0.1) continue;
          const CGPoint p = CGPointMake(x + 0.5, y + 0.5);
          outside += CGRectContainsPoint(cardArea, p) ? 0 : 1;
          onText += std::any_of(texts.begin(), texts.end(), [&](const CGRect& r) { return CGRectContainsPoint(r, p); }) ? 1 : 0;
        }
      EXPECT_EQ(outside, 0) << "the film reaches out of the card";
      EXPECT_EQ(onText, 0) << "the film covers text";
      if (page + 1 < d->tutorial_pageList.size()) d->doTutorialNext();
    }
    d->closeDialog();
    advance(1);
  }
}

// The lettering beside SKIP on the power-up column ("+ EARN GIGAWATTS", a picture): where it draws
// (what changes when it is hidden) its letters stand tall enough to read, lie on the column's
// plate, and their colour stands out from the metal under them.
TEST_F(ScreenRenders, TheEarnGigawattsLetteringBesideSkipReads) {
  Value availability;
  for (int i = 0; i < 5; ++i) availability.setObjectForKey(Value(std::array{1, 1, 0, 0, 2}[i]), Value(i));
  game->gsm->numTurns = 3;
  freshManagerFor(89);
  ASSERT_TRUE(manager->showScreen_withParams_onOpen_onClose_animate(89, params({{"powerupAvailability", availability}}),
                                                                    nullptr, nullptr, false));
  advance(3.0);
  const Ref<dialog> d = manager->currentDialog(dialogScreenRow(89)->placement);
  ASSERT_NE(d, nullptr);
  const Ref<UIView> lettering = d->outlet(DialogOutlet::earngw);
  ASSERT_NE(lettering, nullptr);
  ASSERT_TRUE(shows(lettering.get()));
  UIRenderer with(1440, 810), without(1440, 810);
  with.renderAll(*window_);
  lettering->setHidden(true);
  without.renderAll(*window_);
  lettering->setHidden(false);
  const CGRect area = lettering->convertRect_toView(lettering->bounds(), window_.get());
  double inkR = 0, inkG = 0, inkB = 0, metalR = 0, metalG = 0, metalB = 0;
  int ink = 0, metal = 0, top = 810, bottom = -1;
  for (int y = static_cast<int>(area.origin.y); y < static_cast<int>(CGRectGetMaxY(area)); ++y)
    for (int x = static_cast<int>(area.origin.x); x < static_cast<int>(CGRectGetMaxX(area)); ++x) {
      const CGColor a = with.pixelAt(x, y), b = without.pixelAt(x, y);
      metalR += b.red, metalG += b.green, metalB += b.blue, ++metal;
      // Only the letters' full strokes, not their soft edges or shadow.
      if (legibility::luminance(a) < legibility::luminance(b) + 0.15) continue;
      inkR += a.red, inkG += a.green, inkB += a.blue, ++ink;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  ASSERT_GT(ink, 0) << "the lettering draws nothing";
  EXPECT_GE(bottom - top + 1, 20) << "the letters (on one or two lines) are too small to read";
  const CGColor inkColour{inkR / ink, inkG / ink, inkB / ink, 1}, metalColour{metalR / metal, metalG / metal, metalB / metal, 1};
  EXPECT_GE(legibility::contrastRatio(inkColour, metalColour), 4.5);
  // The column's plate: its background picture.
  const Ref<UIView> column = lettering->superview();
  ASSERT_NE(column, nullptr);
  EXPECT_TRUE(legibility::liesInside(*lettering, *column->subviews()[0]));
  d->closeDialog();
  advance(1);
}
