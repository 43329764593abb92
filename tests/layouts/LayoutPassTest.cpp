// What the layouts' passes make of their rows: frames after the ops, what shows right after the
// build, which control a click reaches, and the targets in the order they run.
#include "LayoutTestSupport.h"

namespace layouts {
namespace {

const Layout& layoutOf(int screen) { return *LayoutBuilder::layoutForScreen(screen); }

struct FrameCase {
  int screen;
  const char* view;
  // In the parent's coordinates, so an origin may be negative: the dimmer of 91 starts at -336
  // and, at 1440 wide, ends at 1104.
  CGRect frame;
};

TEST_F(LayoutTest, OpsLeaveTheFramesThePanelsShow) {
  const FrameCase cases[] = {
      {33, "gameOverLabel_highestScoreWord", CGRectMake(356, 424, 291, 44)},
      {33, "play-again button", CGRectMake(506, 635, 200, 47)},
      {33, "tweet button", CGRectMake(506, 572, 200, 47)},
      {63, "scoring-rules button", CGRectMake(215, 573, 161, 62)},
      {63, "tutorial button", CGRectMake(397, 573, 161, 62)},
      {63, "searchForWord", CGRectMake(222, 509, 268, 44)},
      {31, "newLevelLabel_numReverseSwaps_title", CGRectMake(99, 335, 385, 37)},
      {13, "body label", CGRectMake(205, 260, 276, 207)},
      {89, "column", CGRectMake(0, 0, 261, 756)},
      {89, "column background", CGRectMake(0, 6, 261, 756)},
      {91, "dimmer", CGRectMake(-336, 0, 1440, 810)},
      {117, "Twitter button", CGRectMake(112, 336, 64, 64)},
      {119, "Twitter button", CGRectMake(43, 378, 65, 65)},
      {90, "searchForWord", CGRectMake(214, 456, 268, 44)},
      {99, "reverse button", CGRectMake(159, 454, 129, 50)},
      {115, "outside-click button", CGRectMake(0, 0, 1440, 810)},
      {115, "keyboard backdrop", CGRectMake(170, 540, 261, 756)},
      {115, "popup background", CGRectMake(188, 570, 208, 230)},
      {115, "header image", CGRectMake(197, 576, 189, 40)},
      {115, "alert_genericText_header", CGRectMake(216, 575, 150, 42)},
      {115, "alert_genericText", CGRectMake(215, 617, 150, 61)},
      {115, "PLANT AGAIN button", CGRectMake(212, 684, 160, 40)},
      {115, "PLANT IT! button", CGRectMake(212, 734, 160, 40)},
      {128, "DONE button", CGRectMake(209, 711, 160, 40)},
      {128, "popup background", CGRectMake(188, 600, 208, 170)},
      {128, "header image", CGRectMake(197, 606, 189, 40)},
      {128, "alert_genericText_header", CGRectMake(216, 605, 150, 42)},
      {128, "alert_genericText", CGRectMake(215, 647, 150, 61)},
      {128, "keyboard backdrop", CGRectMake(170, 540, 261, 756)},
  };
  for (const FrameCase& c : cases) {
    auto host = build(c.screen);
    auto v = row(layoutOf(c.screen), c.view);
    ASSERT_TRUE(v) << c.view;
    // Compared as text, so that a failure prints both rectangles. The stream keeps six significant
    // digits: 356.0001 would read 356 and pass, 356.01 would not.
    EXPECT_EQ(rectText(v->frame()), rectText(c.frame)) << c.screen << " " << c.view;
  }
}

// The views a player sees the moment a screen is built, by the names the tables give them.
struct ShownCase {
  int screen;
  std::vector<const char*> shown;
};

// The lists are complete: a row they leave out must be hidden, so a view added to one of these
// tables needs an entry here if it starts shown.
TEST_F(LayoutTest, OnlyTheViewsThePanelsStartWithShow) {
  const ShownCase cases[] = {
      {31, {"background image", "header image", "newLevelLabel_curLevel", "bonus heading", "rule image"}},
      {32, {"background image", "header image", "nextLevelLabel_curLevel", "nextLevelLabel_tip", "tip button"}},
      {65, {"background image", "new-game button", "startMenu_continueButton"}},
      {117, {"background image", "avatar_1P_imageView", "avatar bezel", "header image", "alert_genericText_header",
             "alert_genericText5", "alert_genericText4", "alert_genericText11", "lower divider", "alert_genericText",
             "alert_genericText2", "gameMenu_statsLabel_numPointsScored", "alert_genericText3",
             "gameMenu_statsLabel_numWordsWelded", "alert_genericText6", "gameMenu_statsLabel_HSW_string",
             "alert_genericText7", "Twitter button", "OKAY button", "upper divider", "gameMenu_statsLabel_HSW_score",
             "alert_genericText8", "statistics caption", "alert_genericText12"}},
  };
  for (const ShownCase& c : cases) {
    auto host = build(c.screen);
    const Layout& layout = layoutOf(c.screen);
    for (const View& v : layout.views) {
      // The role wins over the outlet's name, so a row with both is listed by its role. A row
      // without a role has to name an outlet, as that is read next.
      const std::string name = v.view.role ? v.view.role : std::string(dialogOutletName(*v.outlet));
      const bool expected =
          std::find_if(c.shown.begin(), c.shown.end(), [&](const char* s) { return name == s; }) != c.shown.end();
      // This is the view's own flag, as in UIKit: a view inside a hidden parent still counts as
      // shown here.
      EXPECT_EQ(!row(layout, name)->isHidden(), expected) << c.screen << " " << name;
    }
  }
  auto over = build(33);
  EXPECT_TRUE(row(layoutOf(33), "social-feed button")->isHidden());
  EXPECT_TRUE(row(layoutOf(33), "gameOver_winTitle")->isHidden());
  EXPECT_FALSE(row(layoutOf(33), "gameOver_highScoreBadge")->isHidden());
  auto turn = build(91);
  for (const char* box : {"turnstartLostLeadView", "turnstartMineView", "turnstartToxicView"})
    EXPECT_TRUE(row(layoutOf(91), box)->isHidden()) << box;
  EXPECT_FALSE(row(layoutOf(91), "turnstartOtherView")->isHidden());
  EXPECT_DOUBLE_EQ(row(layoutOf(91), "dimmer")->alpha(), 0.4);
  auto menu = build(63);
  EXPECT_TRUE(row(layoutOf(63), "gameMenu_iCloudButton")->isHidden());
  EXPECT_TRUE(row(layoutOf(63), "developer button")->isHidden());
}

// Clicks at a point of the root: the deepest control there answers.
std::vector<std::string> clickAt(StandInHost& host, CGPoint p) {
  host.log->sent.clear();
  auto hit = host.subview->hitTest_withEvent(p, nullptr);
  // A miss or a plain view casts to null and sends nothing, which gives an empty list. Touch up
  // inside is the one event sent, so actions bound to touch down stay out; press() sends both.
  if (auto* control = dynamic_cast<UIControl*>(hit.get())) control->sendActionsForControlEvents(kTouchUpInside);
  return host.log->sent;
}

TEST_F(LayoutTest, GameOverHomeCoversStats) {
  auto host = build(33);
  EXPECT_EQ(clickAt(host, CGPointMake(160, 658)), std::vector<std::string>{"doGameOver_menu@64"});
  EXPECT_EQ(clickAt(host, CGPointMake(69.5, 595)), std::vector<std::string>{"doGameOver_highscores@64"})
      << "the one-point strip the leaderboard button leaves";
  EXPECT_EQ(clickAt(host, CGPointMake(160, 595)), std::vector<std::string>{"doLeaderBoard@64"});
  EXPECT_EQ(clickAt(host, CGPointMake(600, 658)), std::vector<std::string>{"doGameOver_restart@64"});
}

// Buttons that lie over pictures, or pictures that let clicks through to the button beneath.
TEST_F(LayoutTest, ClicksReachTheButtonsOverAndUnderPictures) {
  auto turn = build(91);
  // The box starts hidden, and a hit test passes over hidden views, so it has to be shown before
  // its button can be found.
  row(layoutOf(91), "turnstartMineView")->setHidden(false);
  // Root coordinates, summed down the tree: box at 146, 367, button at 370, 68 within it, then 12
  // points inward, which gives 528, 447.
  auto hit = turn.subview->hitTest_withEvent(CGPointMake(146 + 370 + 12, 367 + 68 + 12), nullptr);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit, row(layoutOf(91), "mine question button"));
  EXPECT_EQ(hit->tag(), 1);
  // Hidden again, because the toxic box starts at the same 146, 367 and its question button is
  // probed only 13 points to the left of this one, at 515 against 528.
  row(layoutOf(91), "turnstartMineView")->setHidden(true);
  row(layoutOf(91), "turnstartToxicView")->setHidden(false);
  hit = turn.subview->hitTest_withEvent(CGPointMake(146 + 357 + 12, 367 + 68 + 12), nullptr);
  EXPECT_EQ(hit, row(layoutOf(91), "toxic question button"));
  EXPECT_EQ(hit->tag(), 2);

  // 115: every click but the two buttons cancels, the panel's pictures and texts included.
  auto mine = build(115);
  EXPECT_EQ(rectText(mine.subview->frame()), rectText(CGRectMake(0, 0, 1440, 810)));
  // One point beside the panel, three on its header picture, header text and body text, and two
  // near the window's corners. Pictures and labels take no touches by default, so the hit test
  // goes on to the full-window button beneath.
  for (CGPoint p : {CGPointMake(900, 300), CGPointMake(200, 580), CGPointMake(290, 590), CGPointMake(290, 640),
                    CGPointMake(1400, 800), CGPointMake(5, 5)})
    EXPECT_EQ(clickAt(mine, p), std::vector<std::string>{"doAlertCANCEL@64"}) << p.x << "," << p.y;
  // y 750 falls in PLANT IT!, which spans 734 to 774; y 700 on the next line falls in PLANT AGAIN,
  // 684 to 724, where the same cancel is expected as outside the panel.
  EXPECT_EQ(clickAt(mine, CGPointMake(290, 750)), std::vector<std::string>{"doAlertOK@64"});
  EXPECT_EQ(clickAt(mine, CGPointMake(290, 700)), std::vector<std::string>{"doAlertCANCEL@64"});
  EXPECT_EQ(std::dynamic_pointer_cast<UIButton>(row(layoutOf(115), "PLANT IT! button"))->titleLabel()->font()->pointSize(), 16)
      << "styled red at 40 high, before any resize";

  // 109, 111, 114: the hidden checkbox and its caption show nothing and take no click.
  for (int screen : {109, 111, 114}) {
    auto alert = build(screen);
    auto box = alert.outlet(Outlet::alert_checkBox);
    ASSERT_TRUE(box) << screen;
    EXPECT_TRUE(box->isHidden() && alert.outlet(Outlet::alert_doNotShowLabel)->isHidden()) << screen;
    // The box's frame is in its parent's coordinates while the hit test takes the root's, so this
    // point is right for a box that sits directly in the root.
    const CGPoint centre = CGPointMake(box->frame().origin.x + 17, box->frame().origin.y + 17);
    EXPECT_NE(alert.subview->hitTest_withEvent(centre, nullptr), box) << screen;
    EXPECT_TRUE(clickAt(alert, centre).empty()) << screen;
  }

  auto powerups = build(89);
  // The two-swaps icon's middle, in the root's coordinates: card 38, 78 plus icon 11, 28.
  hit = powerups.subview->hitTest_withEvent(CGPointMake(38 + 11 + 42, 78 + 28 + 42), nullptr);
  EXPECT_EQ(hit, row(layoutOf(89), "two-swaps button"));
  // Summed the same way for the toxic card: card 38, 540, icon 16, 30, then 38 to the middle,
  // which gives 92, 608.
  hit = powerups.subview->hitTest_withEvent(CGPointMake(38 + 16 + 38, 540 + 30 + 38), nullptr);
  EXPECT_EQ(hit, row(layoutOf(89), "toxic button"));
  EXPECT_EQ(hit->tag(), 5);
  EXPECT_EQ(rectText(powerups.subview->frame()), rectText(CGRectMake(165, 0, 261, 756)));
  // Resizing the root leaves its subviews' frames as they are. The mask of 36 checked next is
  // flexible right margin, 4, plus flexible bottom margin, 32.
  EXPECT_FALSE(powerups.subview->autoresizesSubviews());
  EXPECT_EQ(powerups.subview->autoresizingMask(), 36u);
}

// A click: touch down, then touch up inside.
std::vector<std::string> press(const Ref<UIView>& view) {
  auto* control = dynamic_cast<UIControl*>(view.get());
  // The test reads the actions from the host's log, not from this list. A view that is no control
  // logs nothing, and as every case below expects an action, the comparison then fails.
  if (!control) return {"not a control"};
  for (unsigned events : {kTouchDown, kTouchUpInside}) control->sendActionsForControlEvents(events);
  return {};
}

TEST_F(LayoutTest, SeveralTargetsPerEventRunInTheOrderAdded) {
  struct PressCase {
    int screen;
    const char* button;
    std::vector<std::string> sent;
  };
  // 192 is touch up inside plus touch up outside, 64 + 128, so buttonUp@192 and buttonPressed@64
  // run on the same event, in the order they were added. That order differs by button: scoring on
  // 90 logs buttonPressed last, SHOP on 119 logs it first.
  const std::vector<PressCase> cases = {
      {90, "scoring button", {"doGameMenu_ScoringRules@64", "buttonPressed@64"}},
      {90, "play button", {"doGameMenu_ReturnToGame@64", "buttonPressed@64"}},
      {90, "resign button", {"buttonDown@1", "buttonPressed@64", "buttonUp@192"}},
      {90, "leaderboard button", {"buttonDown@1", "buttonPressed@64", "buttonUp@192"}},
      {90, "achievements button", {"buttonDown@1", "buttonPressed@64", "buttonUp@192"}},
      {90, "gameMenu_muteButton", {"doGameMenu_mute@64"}},
      {119, "SHOP button", {"buttonPressed@64", "doPowerplant@64"}},
      {119, "GAMES LIST button", {"buttonPressed@64"}},
      {119, "Twitter button", {"buttonPressed@64"}},
  };
  for (const PressCase& c : cases) {
    auto host = build(c.screen);
    press(row(layoutOf(c.screen), c.button));
    EXPECT_EQ(host.log->sent, c.sent) << c.screen << " " << c.button;
  }
  auto over = build(119);
  EXPECT_EQ(row(layoutOf(119), "GAMES LIST button")->tag(), 1);
  EXPECT_EQ(row(layoutOf(119), "REMATCH! button")->tag(), 1);
  EXPECT_EQ(row(layoutOf(119), "Twitter button")->tag(), 7);
  for (const char* hidden : {"Facebook button", "REMATCH! button", "right profile button", "left profile button",
                             "Game Center button", "right profile caption", "invite caption", "left profile caption"})
    EXPECT_TRUE(row(layoutOf(119), hidden)->isHidden()) << hidden;
  for (const char* shown : {"gameOverImgView_2P_winBadge", "gameOverImgView_2P_loseBadge", "gameOverImgView_2P_100gigawattsBadge"})
    EXPECT_FALSE(row(layoutOf(119), shown)->isHidden()) << shown;
}

TEST_F(LayoutTest, GameMenuAsksForTheFieldsFocusAndDelegate) {
  auto host = build(63);
  EXPECT_EQ(host.focusField.lock(), host.outlet<UITextField>(Outlet::searchForWord));
  EXPECT_DOUBLE_EQ(host.focusDelay, 0.2);
  EXPECT_EQ(host.delegateCalls, 1);
  EXPECT_FALSE(host.outlet(Outlet::gameMenu_statsLabel_numCascade)) << "this layout stores no cascade label";
  EXPECT_EQ(host.outlet<UILabel>(Outlet::gameMenu_statsLabel_longestCascade)->frame().origin.y, 291);
}

}  // namespace
}  // namespace layouts

namespace layouts {
namespace {

// Texts the player reads keep every character: no-break spaces, typographic quotes, a leading
// blank, the layouts' own misspellings; Mac texts replace the built ones.
TEST_F(LayoutTest, TextsKeepEveryCharacterAndMacTextsReplaceTheBuiltOnes) {
  struct TextCase {
    int screen;
    const char* view;
    const char* fragment;
  };
  // The escapes matter: a plain space before IF or straight quotes round PARIS would make the
  // search fail. COUNTNG and DONT are matched as the layouts spell them.
  const TextCase cases[] = {
      {15, "body label", "3X TILE. \u00a0IF YOU"},
      {24, "first body label", "STOPS COUNTNG POINTS"},
      {25, "third body label", " USE A BROKEN TILE"},
      {29, "page 3 text", "\u2018PARIS\u2019"},
      {29, "page 6 text", "DONT RUN OUT"},
  };
  for (const TextCase& c : cases) {
    auto host = build(c.screen);
    auto label = std::dynamic_pointer_cast<UILabel>(row(layoutOf(c.screen), c.view));
    ASSERT_TRUE(label) << c.view;
    EXPECT_NE(label->text().find(c.fragment), std::string::npos) << c.screen << " " << c.view << ": " << label->text();
    if (c.screen == 25) {
      // The search would also find a blank between two words, so the first character is checked by
      // itself.
      EXPECT_EQ(label->text().front(), ' ');
    }
  }
  const TextCase macTexts[] = {
      {29, "page 1 heading", "tutorial_guide_138_mac"}, {27, "body label", "tutorial_popupblank_10_mac"},
      {18, "body label", "tutorial_jump_38_mac"},       {13, "body label", "tutorial_sandbox_21a_mac"},
      {67, "alert_genericText", "tutorial_taptap_4_mac"},
  };
  for (const TextCase& c : macTexts) {
    auto host = build(c.screen);
    auto label = std::dynamic_pointer_cast<UILabel>(row(layoutOf(c.screen), c.view));
    EXPECT_EQ(label->text(), NSBundle::mainBundle()->localizedStringForKey_value_table(c.fragment, "", "")) << c.fragment;
    // A bundle lookup hands back the key when it has no entry, and the line above could then pass
    // with the key on both sides.
    EXPECT_NE(label->text(), c.fragment);
  }
  auto over = build(33);
  EXPECT_EQ(std::dynamic_pointer_cast<UILabel>(row(layoutOf(33), "best-word title"))->text(),
            NSBundle::mainBundle()->localizedStringForKey_value_table("biggest_word", "", ""));
}

// Outlets a layout does not store stay empty, so the checkbox code binds nothing there.
TEST_F(LayoutTest, UnstoredCheckboxesStayEmpty) {
  for (int screen : {0, 4, 37, 56, 71, 12}) {
    // outlet() gives null for a slot never set and also for a view that is gone; the host keeps
    // the tree alive here, so null means the layout stored nothing.
    auto host = build(screen);
    EXPECT_FALSE(host.outlet(Outlet::alert_checkBox)) << screen;
  }
  auto confirm = build(4);
  EXPECT_FALSE(confirm.outlet(Outlet::alert_OKButton));
  auto reverse = build(20);
  EXPECT_TRUE(reverse.outlet(Outlet::alert_checkBox)) << "the reverse introduction's box is stored, built ticked";
}

}  // namespace
}  // namespace layouts
