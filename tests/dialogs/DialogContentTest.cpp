// The content step's frame and building blocks: no layout builds nothing, the font walk, texts
// by key, formats, params, the count-up, frame sequences, absent outlets and the screen table.
#include "DialogTestFixture.h"
#include "UITextField.h"
#include "model/shapeBlock.h"
#include "dialogs/DialogScreenTable.h"
#include "dialogs/checkBoxControl.h"
#include "common/imgAnimView.h"

using namespace dialogtest;

namespace {
// Starts each label in Helvetica, so a name that later reads Interstate-Bold can only come from
// the dialog's font walk.
Ref<UILabel> labelOfSize(CGFloat size) {
  const Ref<UILabel> l = UILabel::create(CGRectMake(0, 0, 100, 20));
  l->setFont(UIFont::fontWithName_size("Helvetica", size));
  return l;
}

// Labels nested three deep, inside a label, in a text field and as a button's title.
struct NestedLayout {
  // The sizes all differ, so a label given another's size, or one common size, would fail the size
  // check.
  Ref<UILabel> top = labelOfSize(30), inLabel = labelOfSize(12), deep = labelOfSize(9), inField = labelOfSize(14);
  Ref<UITextField> field = UITextField::create(CGRectMake(0, 0, 100, 20));
  Ref<UIButton> button = UIButton::buttonWithType(UIButtonTypeCustom);
  CGFloat buttonTitleSize = 0;
  std::string buttonTitleFont;

  // Runs only when the request calls the layout builder. The label `deep` sits under two plain
  // views and `inLabel` under another label, so a walk that looked just at the root's children, or
  // stopped at the first label, would miss one of them.
  void build(dialog& d) {
    const Ref<UIView> root = UIView::create(kPanel);
    const Ref<UIView> box = UIView::create(CGRectMake(0, 0, 300, 300));
    const Ref<UIView> inner = UIView::create(CGRectMake(0, 0, 200, 200));
    root->addSubview(top);
    top->addSubview(inLabel);
    root->addSubview(box);
    box->addSubview(inner);
    inner->addSubview(deep);
    root->addSubview(field);
    field->addSubview(inField);
    button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(15));
    button->setTitle_forState("GO", UIControlStateNormal);
    root->addSubview(button);
    d.setSubview(root);
  }
};
// The builder lambda captures nothing and finds the layout through this pointer, so it must be set
// before the request and the layout must outlive the build.
NestedLayout* gNested = nullptr;
}  // namespace

// The walk swaps the font's name but keeps its point size. No time is run after the request, so
// the fonts must already be replaced when it returns.
TEST_F(DialogTest, TheFontWalkReachesEveryLabelButTextFieldsAndButtonTitles) {
  NestedLayout nested;
  gNested = &nested;
  dialog::setLayoutBuilder([](dialog& d) { gNested->build(d); });
  ASSERT_TRUE(request(10));
  for (const auto& [label, size] : {std::pair{nested.top, 30}, {nested.inLabel, 12}, {nested.deep, 9}}) {
    EXPECT_EQ(label->font()->fontName(), "Interstate-Bold");
    EXPECT_EQ(label->font()->pointSize(), size);
  }
  EXPECT_EQ(nested.inField->font()->fontName(), "Helvetica");
  // Compared by inequality because the title began in the bold system font, whose name belongs to
  // the platform.
  EXPECT_NE(nested.button->titleLabel()->font()->fontName(), "Interstate-Bold");
  gNested = nullptr;
}

TEST_F(DialogTest, WithoutALayoutBuilderADialogStillOpensAndCloses) {
  // With no builder the dialog has no view at all, yet its slides, OK button and close action must
  // still work.
  dialog::setLayoutBuilder(nullptr);
  ASSERT_TRUE(request(31));
  const Ref<dialog> d = manager->currentDialog(0);
  EXPECT_FALSE(d->subview());
  advance(0.3);
  d->doAlertOK();
  // Checked before any more time runs: the close action does not wait for the slide-out.
  EXPECT_EQ(game->actions.back(), "onClose");
  advance(0.3);
}

TEST_F(DialogTest, TextsByKeyPreferTheDesktopWordingOnlyForTheirSevenKeys) {
  EXPECT_EQ(dialog::textForKey("alert_firstword"), "YOUR FIRST WELD! CLICK ANY WORD IN THE TUBE TO LOOK IT UP.");
  EXPECT_EQ(dialog::textForKey("tutorial_jump_38"),
            "JUMP SWAPS ARE SWAPS OF ANY TWO MOVABLE TILES ON THE BOARD.  CLICK ANY TWO MOVABLE TILES ON THE BOARD TO "
            "SWAP THEM.");
  EXPECT_EQ(dialog::textForKey("tutorial_sandbox_21a").find("CLICK"), std::string::npos)
      << "a key outside the seven keeps its own wording";
  EXPECT_EQ(dialog::textForKey("alert_endturn_confirm"), "END YOUR TURN NOW?");
  // An unknown key comes back as its own text, so a missing entry shows up on screen instead of
  // leaving a blank.
  EXPECT_EQ(dialog::textForKey("no_such_key_here"), "no_such_key_here");
}

TEST_F(DialogTest, FormatsAndParamsReadSafely) {
  EXPECT_EQ(dialog::formatKey("menu_tipannounce", 5), "TIP: 5");
  // The first %i takes 3 and the second finds no value, so the text ends after "of" and its space.
  EXPECT_EQ(dialog::formatText("%i of %i", {Value(3)}), "3 of ") << "a missing number writes nothing";
  // The unknown key becomes the format itself. It holds no %i, so the number is simply ignored.
  EXPECT_EQ(dialog::formatKey("no_such_key_here", 4294967296LL + 7), "no_such_key_here");
  // 4294967296 is 2 to the power 32, so the cast keeps only the low 32 bits, which hold 7.
  EXPECT_EQ(dialog::formatText("%i", {Value(static_cast<std::int32_t>(4294967296LL + 7))}), "7")
      << "numbers travel as 32-bit integers";

  Value params;
  params.setObjectForKey(Value("ann"), "local player alias");
  params.setObjectForKey(Value(12), "score");
  params.setObjectForKey(Value(true), "toxic");
  ASSERT_TRUE(manager->showScreen_withParams(10, params));
  const Ref<dialog> d = manager->currentDialog(2);
  // The alias is stored as "ann" and read back in capitals; the stored value is not what the
  // dialog shows.
  EXPECT_EQ(d->paramAlias("local player alias"), "ANN");
  EXPECT_EQ(d->paramInt("score"), 12);
  EXPECT_TRUE(d->paramBool("toxic"));
  // A missing key reads as the zero of the type asked for: 0, false, an empty string or a null
  // value.
  EXPECT_EQ(d->paramInt("missing"), 0);
  EXPECT_FALSE(d->paramBool("missing"));
  EXPECT_EQ(d->paramString("missing"), "");
  EXPECT_TRUE(d->paramObject("missing").isNull());
}

TEST_F(DialogTest, AbsentOutletsTakeSendsAndReadAsZero) {
  ASSERT_TRUE(request(10));
  const Ref<dialog> d = manager->currentDialog(2);
  EXPECT_FALSE(d->gameOver_winTitle());
  d->setOutlet(DialogOutlet::alert_checkBox, nullptr);  // as the layouts without a box leave it
  // Each of these four calls names an outlet with no view behind it and must do nothing, since
  // layouts differ in which outlets they fill.
  d->setText(DialogOutlet::alert_genericText20, "x");
  d->setHidden(DialogOutlet::alert_genericText20, true);
  d->countUp(DialogOutlet::gameOverLabel_totalScore, 10);
  d->bindCheckbox("checkbox_5_gaps");
  EXPECT_EQ(d->frameOf(DialogOutlet::tutorial_page1_anim), CGRectZero);
  // An unset key reads as 0, so this would catch a binding that stored a ticked or unticked state
  // without a box to show it.
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey("checkbox_5_gaps"), 0);
  // A present outlet of another class reads as absent through its typed accessor.
  const Ref<UIView> plain = UIView::create(CGRectMake(1, 2, 3, 4));
  d->setOutlet(DialogOutlet::alert_genericText20, plain);
  EXPECT_FALSE(d->alert_genericText20());
  // The frame needs only a view, so it is read from the plain view that the typed accessor has
  // just refused.
  EXPECT_EQ(d->frameOf(DialogOutlet::alert_genericText20), CGRectMake(1, 2, 3, 4));
  // The name table is indexed by outlet, so a new outlet needs its name added too.
  EXPECT_EQ(kDialogOutletNames.size(), kDialogOutletCount);
  EXPECT_EQ(dialogOutletName(DialogOutlet::searchForWord), "searchForWord");
}

TEST_F(DialogTest, CountUpEndsOnTheValue) {
  ASSERT_TRUE(request(10));
  const Ref<dialog> d = manager->currentDialog(2);
  const Ref<UILabel> score = labelOfSize(20);
  d->setOutlet(DialogOutlet::gameOverLabel_totalScore, score);
  d->countUp(DialogOutlet::gameOverLabel_totalScore, 250);
  // The count starts from 0 at once, is under way after half a second and must have stopped on
  // exactly 250 by 2.5 seconds.
  EXPECT_EQ(score->text(), "0");
  advance(0.5);
  EXPECT_NE(score->text(), "0");
  advance(2.0);
  EXPECT_EQ(score->text(), "250");
  d->countUp(DialogOutlet::gameOverLabel_totalScore, -3);
  // A negative value is written straight away: no time is run between the call and this check.
  EXPECT_EQ(score->text(), "-3");
}

TEST_F(DialogTest, FrameSequencesTakeTheirPlaceholdersFrame) {
  ASSERT_TRUE(request(18));
  const Ref<dialog> d = manager->currentDialog(1);
  const Ref<UIImageView> placeholder = UIImageView::create(CGRectMake(50, 60, 200, 150));
  d->subview()->addSubview(placeholder);
  // The placeholder must be in the view tree and set as the outlet before the sequence starts,
  // because the film takes its frame from there.
  d->setOutlet(DialogOutlet::tutorial_jumpSwaps_anim, placeholder);
  // The first argument is filled in by the call: the dialog's own member holds the new film
  // afterwards.
  d->startImageSequence(d->tutorial_jumpSwaps_animView, "tutorial_jump_", 4, DialogOutlet::tutorial_jumpSwaps_anim,
                        /*hidePlaceholder=*/true);
  ASSERT_TRUE(d->tutorial_jumpSwaps_animView);
  EXPECT_EQ(d->tutorial_jumpSwaps_animView->frame(), CGRectMake(50, 60, 200, 150));
  EXPECT_TRUE(d->tutorial_jumpSwaps_animView->isPlaying());
  EXPECT_TRUE(placeholder->isHidden());
  d->doClose();
  EXPECT_FALSE(d->tutorial_jumpSwaps_animView->isPlaying()) << "the close button stops the demonstration";
}

TEST_F(DialogTest, PlayerColours) {
  const CGColor local = dialog::localPlayerColor()->cgColor();
  EXPECT_NEAR(local.blue, 0.8274, 1e-6);
  // The two local colours differ by only 0.00005 in blue, so the tolerance of 0.000001 is needed
  // to tell them apart.
  EXPECT_NEAR(dialog::localPlayerColor(true)->cgColor().blue, 0.82745, 1e-6);
  EXPECT_NEAR(dialog::opponentColor()->cgColor().red, 0.73333, 1e-6);
}

// ----- The screen table ------------------------------------------------------------------------

TEST_F(DialogTest, NextLevelNumbersActAs32) {
  // The dialog carries number 32 and is answered by it, but the viewed flag goes to the number
  // requested. Screen 21, by contrast, shows as 18 and marks 18.
  for (unsigned id : {64u, 74u}) {
    ASSERT_TRUE(request(id, false)) << id;
    const Ref<dialog> d = manager->currentDialog(0);
    EXPECT_EQ(d->screen, 32);
    EXPECT_FALSE(d->animate);
    EXPECT_TRUE(d->animateClose);
    EXPECT_TRUE(manager->viewedThisGame(static_cast<int>(id)));
    EXPECT_TRUE(manager->answer(32, true));
    // Lets the slide-out finish before the next number asks for the same placement.
    advance(0.3);
  }
}

TEST_F(DialogTest, TwoPlayerGuidesSitOverTheStartScreenOnlyWhenAsked) {
  NSUserDefaults::standardUserDefaults()->setInteger_forKey(1, "checkbox_tutorialmp_update");  // shows every time
  // Absent params and an explicit false both give placement 1; only a true value moves the guide
  // to placement 0.
  for (const auto& [params, placement] :
       {std::pair{Value(), 1}, {Value(Dictionary{{Value("overStartScreen"), Value(true)}}), 0},
        {Value(Dictionary{{Value("overStartScreen"), Value(false)}}), 1}}) {
    ASSERT_TRUE(manager->showScreen_withParams(86, params));
    ASSERT_TRUE(manager->currentDialog(placement)) << placement;
    manager->closeCurrent();
    advance(0.3);
  }
}

TEST_F(DialogTest, SlidesAsTheRowSaysWhateverWasAsked) {
  struct Slides {
    unsigned screen;
    bool asked;
    bool open;
    bool close;
  };
  for (const char* key : {"checkbox_launchTutorial", "checkbox_brokenchallengeIntroAlert"})
    NSUserDefaults::standardUserDefaults()->setInteger_forKey(1, key);  // shown on every request
  // Each row reads screen, slide asked for, slide in, slide out. Screen 31 slides both ways though
  // not asked, 14 never does though asked, 29 follows the request, and 30 asked to slide opens
  // still but slides out.
  for (const Slides s : {Slides{31, false, true, true}, {29, false, false, false}, {29, true, true, true},
                         {30, true, false, true}, {30, false, false, false}, {14, true, false, false}}) {
    ASSERT_TRUE(request(s.screen, s.asked)) << s.screen;
    const Ref<dialog> d = manager->currentDialog();
    EXPECT_EQ(d->animate, s.open) << s.screen;
    EXPECT_EQ(d->animateClose, s.close) << s.screen;
    advance(0.3);
    d->closeDialog();
    advance(0.3);
  }
}

TEST_F(DialogTest, PowerUpPanelIsHostedByTheGameOrTheScreenShowing) {
  ASSERT_TRUE(request(89));
  EXPECT_EQ(manager->currentDialog(1)->hostView(), game->view());
  manager->answer(89, true);
  // Without a game the panel falls back to the window's root view. The first panel is answered
  // beforehand, so the second request opens afresh.
  manager->registerGame(nullptr);
  ASSERT_TRUE(request(89));
  EXPECT_EQ(manager->currentDialog(1)->hostView(), window_->rootViewController()->view());
  manager->answer(89, true);
}

TEST_F(DialogTest, CancelOnTheJumpConfirmationDeselectsTheHeldTilesOnlyThere) {
  NSUserDefaults::standardUserDefaults()->setInteger_forKey(1, "checkbox_lowswapsAlert_jump");
  for (const unsigned screen : {47u, 4u}) {
    game->holdParam_firstSelection = shapeBlock::create(CGRectMake(0, 0, 86, 86));
    game->holdParam_secondSelection = shapeBlock::create(CGRectMake(86, 0, 86, 86));
    for (const auto& tile : {game->holdParam_firstSelection, game->holdParam_secondSelection}) {
      tile->setLetter('a');
      tile->select(true);
    }
    // Taken while the tile is selected, as the face to compare with after the cancel.
    const std::string selectedFace = game->holdParam_firstSelection->faceImageName();
    ASSERT_TRUE(request(screen)) << screen;
    manager->currentDialog(2)->doAlertCANCEL();
    EXPECT_TRUE(game->actions.empty()) << "the confirmed move never runs";
    // For screen 47 the face must have changed, which means deselected; for screen 4 it must be
    // the same, so the tiles stay held.
    for (const auto& tile : {game->holdParam_firstSelection, game->holdParam_secondSelection})
      EXPECT_EQ(tile->faceImageName() != selectedFace, screen == 47) << screen;
  }
}
