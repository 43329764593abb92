// The screens filled with their content over the game's own layouts: every screen through the
// manager with a params fixture, the checkbox each binds, its buttons, and the screens with
// rules of their own (start choices, restart, mute, the word check, the pager, the two-player
// reports).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NSNotificationCenter.h"
#include "gamecenter/TurnFate.h"
#include "ScreensFixture.h"
#include "NSUserDefaults.h"
#include "UIAlertView.h"
#include "UIButton.h"
#include "UIEvent.h"
#include "board/DialogNumbers.h"
#include "dialogs/DialogScreens.h"
#include "dialogs/DialogSound.h"
#include "dialogs/checkBoxControl.h"
#include "common/ImageCache.h"
#include "model/ResourceManager.h"
#include "model/SettingsLink.h"
#include "model/WordListText.h"
#include "sound/SoundFacade.h"

using namespace dialogtest;

// ----- Every screen ------------------------------------------------------------------------------

namespace {
// The texts of every label under a view that a player can see (hidden boxes keep their
// layout's sample texts).
std::vector<std::string> labelTexts(const Ref<UIView>& root) {
  std::vector<std::string> texts;
  if (!root || root->isHidden()) return texts;
  if (const auto label = std::dynamic_pointer_cast<UILabel>(root)) texts.push_back(label->text());
  for (const Ref<UIView>& child : root->subviews()) {
    const std::vector<std::string> below = labelTexts(child);
    texts.insert(texts.end(), below.begin(), below.end());
  }
  return texts;
}
}  // namespace

TEST_F(Screens, EveryScreenFillsItsLayout) {
  for (unsigned id = 0; id <= 130; ++id) {
    const DialogScreenRow* row = freshManagerFor(id);
    if (!row) {
      EXPECT_FALSE(request(id)) << id << " has no desktop layout";
      continue;
    }
    ASSERT_TRUE(manager->showScreen_withParams_onOpen_onClose_animate(
        id, params({{"gigawattPrice", 30}, {"numAvailableWatts", 12}, {"nextPurchase", 60}, {"msgText", "hello"}}),
        nullptr, nullptr, false))
        << id;
    const Ref<dialog> d = manager->currentDialog(row->placement);
    ASSERT_TRUE(d) << id;
    // No key of the string table and no unfilled format is left showing in any shown label,
    // the buttons' titles included.
    for (const std::string& shown : labelTexts(d->subview())) {
      for (const char* leftover : {"alert_", "tutorial_", "menu_", "text_", "%i", "%@", "%d", "%s"})
        EXPECT_EQ(shown.find(leftover), std::string::npos) << id << ": " << shown;
    }
    advance(3.5);
    if (!d->isClosing) d->closeDialog();
    advance(2.5);
  }
}

TEST_F(Screens, CheckboxKeysAreBoundEvenWhereHiddenAndNoneOn37) {
  struct Case {
    unsigned screen;
    const char* key;
  };
  for (const Case c : {Case{10, "checkbox_diagonalAlert"}, Case{75, "checkbox_toxictile3wordsformed"},
                       Case{1, "checkbox_never_upgraded"}, Case{130, "checkbox_weldmine"}, Case{29, "checkbox_launchTutorial"}}) {
    const Ref<dialog> d = open(c.screen);
    ASSERT_TRUE(d && d->alert_checkBox()) << c.screen;
    EXPECT_EQ(manager->getCheckbox(c.key)->checkBox(), d->alert_checkBox()) << c.screen;
    d->closeDialog();
    advance(1);
  }
  const Ref<dialog> d = open(37);
  EXPECT_FALSE(manager->getCheckbox("checkbox_apocalypse")->checkBox());
  EXPECT_EQ(text(d->alert_genericText()), dialog::textForKey("alert_ASactivate"));
}

// Where the layout has no box the content still asks for the screen's key, after the gate's own
// question, and binds nothing: no value is stored, so a ticked-by-default key shows once a run.
TEST_F(Screens, KeysOfScreensWithoutABoxAreAskedAndStoreNothing) {
  struct Case {
    unsigned screen;
    const char* key;
    int asked;  // the gate's question, and the content's
  };
  const Case cases[] = {{0, "checkbox_wrench_intro", 2},      {4, "checkbox_confirmWrenchUse", 2},
                        {8, "checkbox_confirmtweet", 2},       {47, "checkbox_lowswapsAlert_jump", 2},
                        {79, "checkbox_showquickmatchconfirm_2P", 2}, {123, "checkbox_usejumpswap_2P", 2},
                        {127, "checkbox_usewrench_2P", 2},     {37, "checkbox_apocalypse", 1}};
  for (const Case& c : cases) {
    freshManagerFor(c.screen);
    NSUserDefaults::standardUserDefaults()->removeObjectForKey(c.key);
    std::vector<std::string> asked;
    manager->setCheckboxRecorder([&asked](const std::string& key) { asked.push_back(key); });
    ASSERT_TRUE(manager->showScreen_withParams_onOpen_onClose_animate(c.screen, Value(), nullptr, nullptr, false))
        << c.screen;
    const Ref<dialog> d = manager->currentDialog(dialogScreenRow(c.screen)->placement);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), c.key), c.asked) << c.screen;
    EXPECT_FALSE(manager->getCheckbox(c.key)->checkBox()) << c.screen;
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->objectForKey(c.key).isNull()) << c.screen;
    d->closeDialog();
    advance(1);
  }
}

TEST_F(Screens, FormattedTextsTakeTheirArgumentsInTheListedOrder) {
  const Ref<dialog> ask = open(76, params({{"todaysWord", "vurox"}, {"creditGigaWatts", 30}}));
  EXPECT_EQ(text(ask->alert_genericText()),
            dialog::formatText(dialog::textForKey("alert_weldquestion"), {Value("VUROX"), Value(30)}));
  ask->closeDialog();
  advance(1);
  const Ref<dialog> told = open(77, params({{"todaysWord", "vurox"}, {"creditGigaWatts", 30}}));
  EXPECT_EQ(text(told->alert_genericText()),
            dialog::formatText(dialog::textForKey("alert_weldoftheday"), {Value(30), Value("VUROX")}));
  told->closeDialog();
  advance(1);
  const Ref<dialog> seven = open(7, params({{"gigawattPrice", 30}, {"numAvailableWatts", 12}}));
  EXPECT_EQ(text(seven->alert_genericText()), "YOU ONLY HAVE 12 GIGAWATTS AVAILABLE.  THIS ACTION REQUIRES 30 GIGAWATTS.");
}

TEST_F(Screens, OKIsCentredOnTheNoticeScreens) {
  const Ref<dialog> d = open(39, params({{"gigawattPrice", 30}}));
  const CGRect b = d->alert_OKButton()->frame();
  EXPECT_EQ(b.origin.x, std::floor(d->subview()->frame().size.width / 2) - std::floor(b.size.width / 2));
}

// ----- Start choices and restart -----------------------------------------------------------------

TEST_F(Screens, StartPanelContinueOnlyWithASavedGame) {
  for (const bool found : {false, true}) {
    const Ref<dialog> d = open(65, params({{"foundGameData", found}}));
    EXPECT_EQ(d->startMenu_continueButton()->isHidden(), !found);
    if (found) {
      d->doStartContinue();
      EXPECT_EQ(recording->calls.back(), "continue");
    } else {
      d->closeDialog();
    }
    advance(1);
  }
}

TEST_F(Screens, PlayNewWithoutAStoredLevelStartsFromTheBeginning) {
  g_ResManager->startAtLevelOverride = 1;
  const Ref<dialog> d = open(65);
  d->doStartPlayNew();
  EXPECT_EQ(recording->calls, std::vector<std::string>{"newGame"});
  EXPECT_EQ(g_ResManager->startAtLevel, 1);
  EXPECT_TRUE(d->isClosing);
}

TEST_F(Screens, RestartWithoutLevelsStartsOverAtOnceAndCancellingScreen11KeepsTheAsker) {
  const Ref<dialog> menu = open(63);
  menu->restart();
  EXPECT_TRUE(menu->restartingGame);
  EXPECT_EQ(recording->calls, std::vector<std::string>{"newGame restart"});
  advance(1);
  // Screen 11 asked by a restarting menu: the beginning alert's cancel closes 11 alone.
  const Ref<dialog> asker = open(63);
  asker->restartingGame = true;
  manager->showScreen_withParams_onOpen_onClose_animate_closeDelegate(11, Value(), nullptr,
                                                                    dialogSelector(&dialog::closeDialog), false, asker);
  const Ref<dialog> choice = manager->currentDialog(dialogScreenRow(11)->placement);
  ASSERT_TRUE(choice && choice->screen == 11);
  choice->doStartBeginning();
  const Ref<UIAlertView> alert = UIAlertView::frontmostAlert();
  ASSERT_TRUE(alert);
  alert->dismissWithClickedButtonIndex(0);
  EXPECT_TRUE(choice->isClosing);
  EXPECT_FALSE(asker->isClosing);
  // Its OK starts from the beginning with a restart and closes the asker too.
  manager->showScreen_withParams_onOpen_onClose_animate_closeDelegate(11, Value(), nullptr,
                                                                    dialogSelector(&dialog::closeDialog), false, asker);
  advance(1);
  const Ref<dialog> again = manager->currentDialog(dialogScreenRow(11)->placement);
  ASSERT_TRUE(again && again->screen == 11);
  again->doStartBeginning();
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(1);
  EXPECT_EQ(recording->calls.back(), "newGame restart");
  EXPECT_TRUE(asker->isClosing);
}

// ----- Game menu ---------------------------------------------------------------------------------

TEST_F(Screens, MuteTogglesTheEngineTheImageAndTheStoredFlag) {
  const Ref<dialog> d = open(63);
  const bool before = SoundFacade::sharedEngine()->mute();
  d->doGameMenu_mute();
  EXPECT_EQ(SoundFacade::sharedEngine()->mute(), !before);
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey("muteSoundEffects"), before ? 0 : 1);
  EXPECT_EQ(d->gameMenu_muteButton()->imageForState(UIControlStateNormal),
            GetUIImageNamed(before ? "wv-ui-iphone-btn-mute.png" : "wv-ui-iphone-btn-unmute.png"));
  d->doGameMenu_mute();
  EXPECT_EQ(SoundFacade::sharedEngine()->mute(), before);
}

TEST_F(Screens, MenuStatisticsShowNAWithoutAWordAndGigawattsEarnedInItsRow) {
  game->gsm->currentPlayerStats->stat_gigawattsEarned = 42;
  const Ref<dialog> d = open(63);
  EXPECT_EQ(text(d->gameMenu_statsLabel_HSW_string()), "N/A");
  EXPECT_EQ(text(d->gameMenu_statsLabel_longestCascade()), "42");
  EXPECT_EQ(d->sfxVolSlider()->value(), g_ResManager->sfxVolume);
}

TEST_F(Screens, QuitAndGameOverExitsCloseWithoutTheSlide) {
  const Ref<dialog> menu = open(63);
  menu->doGameMenu_QuitGame();
  EXPECT_FALSE(menu->animateClose);
  EXPECT_EQ(recording->calls.back(), "doQuit");
  advance(1);
  const Ref<dialog> over = open(33);
  over->doGameOver_stats();
  EXPECT_EQ(recording->calls.back(), "quitGame launchStats");
  advance(1);
  const Ref<dialog> over2 = open(33);
  over2->doGameOver_twitter();
  EXPECT_EQ(services->calls.back(), "tweet my tweet");
}

// ----- Word check --------------------------------------------------------------------------------

TEST_F(Screens, TheFieldLetsInOnlyLettersAndReturn) {
  const Ref<dialog> d = open(63);
  const Ref<UITextField> field = d->searchForWord();
  ASSERT_TRUE(field && field->delegate());
  for (const auto& [typed, allowed] : {std::pair{"abcXYZ", true}, {"", true}, {"\n", true}, {"ab1", false},
                                        {" ", false}, {"-", false}, {"paste9word", false}})
    EXPECT_EQ(d->textField_shouldChangeCharactersInRange_replacementString(field.get(), 0, 0, typed), allowed) << typed;
}

TEST_F(Screens, WordCheckByLengthAndClass) {
  g_ResManager->dictTrie.addWord("weld");
  g_ResManager->dictTrie.addWord("abcdefgh");
  struct Case {
    const char* typed;
    std::string title;
    int buttons;
  };
  const Case cases[] = {
      {"abc", dialog::textForKey("menu_lookupbad"), 1},
      {"abcdefghi", dialog::textForKey("menu_lookupbad"), 1},
      {"WeLd", dialog::formatText(dialog::textForKey("menu_wordavail"), {Value("WELD"), Value(calculatePlainWordValueFor("weld"))}), 1},
      {"abcdefgh", dialog::formatText(dialog::textForKey("menu_wordavail"), {Value("ABCDEFGH"), Value(calculatePlainWordValueFor("abcdefgh"))}), 1},
      {"qqqq", "", 2},
  };
  for (const Case& c : cases) {
    const Ref<dialog> d = open(63);
    d->searchForWord()->setText(c.typed);
    d->textFieldShouldReturn(d->searchForWord().get());
    const Ref<UIAlertView> alert = UIAlertView::frontmostAlert();
    ASSERT_TRUE(alert) << c.typed;
    if (!c.title.empty()) {
      EXPECT_EQ(alert->title(), c.title) << c.typed;
    }
    EXPECT_EQ(alert->numberOfButtons(), c.buttons) << c.typed;
    if (c.buttons == 2) {
      // Return takes BACK, never the tweet: a word typed and Return pressed twice posted it.
      EXPECT_EQ(alert->defaultButtonIndex(), 0);
      EXPECT_EQ(alert->buttonTitleAtIndex(0), dialog::textForKey("menu_back"));
    }
    alert->dismissWithClickedButtonIndex(c.buttons - 1);
    EXPECT_EQ(d->searchForWord() ? d->searchForWord()->text() : "", "") << "emptied after the answer";
    if (c.buttons == 2) {
      EXPECT_EQ(services->calls.back(),
                "tweet " + dialog::formatText(dialog::textForKey("alert_tweet_word"), {Value("QQQQ")}));
    }
    if (!d->isClosing) d->closeDialog();
    advance(1);
  }
}

// Over the bundle's own lists the look-up gives each word its real reason: a name is a proper
// noun only when it is one whole entry of the name list, not when it hides inside a longer
// entry (COTH in SUCCOTH, COLOUR in COLOURED), nor when it is a word of another English spelling
// (Grey and Armour are names, grey and armour British words the list spells gray and armor); a
// slur or a vulgarity is left out on purpose, in every form and in a compound, and the player is
// not asked to tweet it as a suggestion.
TEST_F(Screens, TheLookUpOverTheBundlesListsGivesTheRealReason) {
  g_ResManager->buildDictionary();
  const struct {
    const char* typed;
    const char* title;
    int buttons;
  } cases[] = {
      {"coth", "COTH isn't in the word list. Tweet it to suggest it?", 2},
      {"colour", "COLOUR isn't in the word list. Tweet it to suggest it?", 2},
      {"succoth", "SUCCOTH is a proper noun, so it can't be welded.", 1},
      {"paris", "PARIS is a proper noun, so it can't be welded.", 1},
      {"london", "LONDON is a proper noun, so it can't be welded.", 1},
      {"grey", "GREY isn't in the word list. Tweet it to suggest it?", 2},
      {"armour", "ARMOUR isn't in the word list. Tweet it to suggest it?", 2},
      {"coloured", "COLOURED isn't in the word list. Tweet it to suggest it?", 2},
      {"tyre", "TYRE isn't in the word list. Tweet it to suggest it?", 2},
      {"aris", "ARIS isn't in the word list. Tweet it to suggest it?", 2},
      {"negro", "NEGRO isn't in the word list.", 1},
      {"Poofs", "POOFS isn't in the word list.", 1},
      {"fuck", "FUCK isn't in the word list.", 1},
      {"whoring", "WHORING isn't in the word list.", 1},
      {"whiteys", "WHITEYS isn't in the word list.", 1},
      {"mongs", "MONGS isn't in the word list.", 1},
      {"pikeys", "PIKEYS isn't in the word list.", 1},
      {"jewed", "JEWED isn't in the word list.", 1},
      {"raghead", "RAGHEAD isn't in the word list.", 1},
      {"trannies", "TRANNIES isn't in the word list.", 1},
      {"jerry", "JERRY isn't in the word list.", 1},
      {"arsehole", "ARSEHOLE isn't in the word list.", 1},
      {"beaners", "BEANERS isn't in the word list.", 1},
      // a compound of a listed word, a published phrase written as one word, a curated slur or
      // vulgarity in any form
      {"fuckwit", "FUCKWIT isn't in the word list.", 1},
      {"dickwad", "DICKWAD isn't in the word list.", 1},
      {"asswipe", "ASSWIPE isn't in the word list.", 1},
      {"dumbass", "DUMBASS isn't in the word list.", 1},
      {"ballsack", "BALLSACK isn't in the word list.", 1},
      {"skanks", "SKANKS isn't in the word list.", 1},
      {"lezzies", "LEZZIES isn't in the word list.", 1},
      {"nutsack", "NUTSACK isn't in the word list.", 1},
      {"horndog", "HORNDOG isn't in the word list.", 1},
      // British insults, a drug user's name, a compound of a marked word (arse) and the form of a
      // word kept for its harmless sense
      {"pillock", "PILLOCK isn't in the word list.", 1},
      {"tosspot", "TOSSPOT isn't in the word list.", 1},
      {"pothead", "POTHEAD isn't in the word list.", 1},
      {"arsewipe", "ARSEWIPE isn't in the word list.", 1},
      {"spaz", "SPAZ isn't in the word list.", 1},
      {"dirtbag", "DIRTBAG isn't in the word list.", 1},
      {"shagger", "SHAGGER isn't in the word list.", 1},
      // British spellings, one holding a listed word as a word of its own, and a word that only
      // looks like a form of one
      {"harbours", "HARBOURS isn't in the word list. Tweet it to suggest it?", 2},
      {"favoured", "FAVOURED isn't in the word list. Tweet it to suggest it?", 2},
      {"titbit", "TITBIT isn't in the word list. Tweet it to suggest it?", 2},
  };
  for (const auto& c : cases) {
    const Ref<dialog> d = open(63);
    d->searchForWord()->setText(c.typed);
    d->doGameMenu_search();
    const Ref<UIAlertView> alert = UIAlertView::frontmostAlert();
    ASSERT_TRUE(alert) << c.typed;
    EXPECT_EQ(alert->title(), c.title);
    EXPECT_EQ(alert->numberOfButtons(), c.buttons) << c.typed;
    alert->dismissWithClickedButtonIndex(0);
    if (!d->isClosing) d->closeDialog();
    advance(1);
  }
}

// Every word the bundle's judge refuses gets the answer without the offer to suggest it.
TEST_F(Screens, TheLookUpOffersNoWordItRefusesForSuggestion) {
  g_ResManager->buildDictionary();
  const std::optional<Data> list = g_ResManager->getBundleData("RefusedWords.txt");
  ASSERT_TRUE(list);
  std::vector<std::string> refused;
  WordListText::forEachWord(std::string_view(reinterpret_cast<const char*>(list->data()), list->size()),
                            [&](std::string_view w) {
                              if (w.size() >= 4 && w.size() <= 8) refused.emplace_back(w);
                            });
  ASSERT_GT(refused.size(), 1000u);
  const Ref<dialog> d = open(63);
  for (const std::string& word : refused) {
    d->searchForWord()->setText(word);
    d->doGameMenu_search();
    const Ref<UIAlertView> alert = UIAlertView::frontmostAlert();
    ASSERT_TRUE(alert) << word;
    EXPECT_EQ(alert->numberOfButtons(), 1) << word << ": " << alert->title();
    alert->dismissWithClickedButtonIndex(0);
  }
}

TEST_F(Screens, AFoundWordOnTheLookUpScreenEmptiesTheFieldBeforeItCloses) {
  g_ResManager->dictTrie.addWord("weld");
  const Ref<dialog> d = open(78);
  ASSERT_TRUE(d->searchForWord());
  d->searchForWord()->setText("weld");
  d->doGameMenu_search();
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(0);
  EXPECT_TRUE(d->isClosing);
  EXPECT_EQ(d->searchForWord() ? d->searchForWord()->text() : "", "");
}

// ----- Pager -------------------------------------------------------------------------------------

TEST_F(Screens, PagerTurnsBackHidesOnPageOneAndTheLastPageShowsPlay) {
  const Ref<dialog> d = open(30);
  ASSERT_EQ(d->tutorial_pageList.size(), 6u);
  advance(0.35);  // the first turn, 0.3 s after loading
  EXPECT_TRUE(d->tutorial_backButton()->isHidden());
  d->doTutorialBack();
  EXPECT_EQ(d->tutorial_pageNum, 0);
  EXPECT_TRUE(d->tutorial_backButton()->isHidden());
  for (int i = 0; i < 5; ++i) d->doTutorialNext();
  EXPECT_TRUE(d->tutorial_skipButton()->isHidden());
  EXPECT_EQ(d->tutorial_nextButton()->imageForState(UIControlStateNormal), GetUIImageNamed("wv-ui-btn-play.png"));
  d->doTutorialBack();
  EXPECT_FALSE(d->tutorial_skipButton()->isHidden());
  d->doTutorialNext();
  d->doTutorialNext();
  EXPECT_EQ(d->tutorial_pageNum, 6);
  EXPECT_TRUE(d->isClosing);
}

// The tutorial pages by the arrows and Return takes NEXT, the button it rims: Return as the other
// dialogs' OK closed the whole tutorial from its first page.
TEST_F(Screens, PagerTurnsByTheArrowsAndReturnTakesItsRimmedNext) {
  const Ref<dialog> d = open(30);
  advance(0.35);
  EXPECT_EQ(d->tutorial_nextButton()->layer()->borderWidth(), dialogscreens::kReturnRimWidth);
  EXPECT_TRUE(d->answerPagingKey(kMacKeyReturn));
  EXPECT_EQ(d->tutorial_pageNum, 1);
  EXPECT_FALSE(d->isClosing);
  EXPECT_TRUE(d->answerPagingKey(kMacKeyRightArrow));
  EXPECT_EQ(d->tutorial_pageNum, 2);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(d->answerPagingKey(kMacKeyLeftArrow));
  EXPECT_EQ(d->tutorial_pageNum, 0) << "Left on the first page stays there";
  EXPECT_FALSE(d->answerPagingKey(kMacKeyEscape)) << "Escape still skips the tutorial";
  EXPECT_FALSE(d->isClosing);
}

// Return's button alone is rimmed: OK where Return confirms, CANCEL where OK would spend. The
// confirmation's layout puts OK at x 400 and CANCEL at x 209.
TEST_F(Screens, TheButtonReturnAnswersIsRimmed) {
  const struct {
    int screen;
    CGFloat rimmedAt;
  } cases[] = {{dialognumber::kConfirmUndoDialog, 400}, {dialognumber::kSwapRefillDialog, 209}};
  for (const auto& c : cases) {
    const Ref<dialog> d = open(c.screen);
    std::vector<CGFloat> rimmed;
    for (const Ref<UIView>& v : d->subview()->subviews())
      if (std::dynamic_pointer_cast<UIButton>(v) && v->layer()->borderWidth() == dialogscreens::kReturnRimWidth)
        rimmed.push_back(v->frame().origin.x);
    EXPECT_EQ(rimmed, std::vector<CGFloat>{c.rimmedAt}) << c.screen;
    d->closeDialog();
    advance(1);
  }
}

// ----- Two-player reports ------------------------------------------------------------------------

class TwoPlayerScreens : public Screens {
 protected:
  void SetUp() override {
    Screens::SetUp();
    twoP = FakeTwoPlayerGame::make<FakeTwoPlayerGame>();
    useGame(twoP);
    g_ResManager->preferencesSelected = 3;
  }
  Ref<FakeTwoPlayerGame> twoP;
};

TEST_F(TwoPlayerScreens, TurnBeginShowsOneSituationAndItsLeadLine) {
  struct Case {
    bool mine, toxic, lostLead;
    int turns, words, ahead;
    bool heldOver;
    DialogOutlet view, lead;
    std::string leadText;
    DialogOutlet held;  // the chosen box's "YOU HELD OVER A SWAP" line
    bool heldShown;
  };
  const Case cases[] = {
      {true, true, false, 6, 10, 7, false, DialogOutlet::turnstartMineView, DialogOutlet::alert_genericText10,
       dialog::formatKey("alert_turnstart2_ahead_2P", 7), DialogOutlet::alert_genericText19, false},
      {false, false, true, 4, 10, -1, false, DialogOutlet::turnstartOtherView, DialogOutlet::alert_genericText12,
       dialog::formatKey("alert_turnstart2_behind_2P-1", 1), DialogOutlet::alert_genericText17, false},
      {false, false, true, 5, 10, -7, true, DialogOutlet::turnstartLostLeadView, DialogOutlet::alert_genericText4,
       dialog::formatKey("alert_turnstart2_behind_2P", 7), DialogOutlet::alert_genericText18, true},
      {false, true, false, 5, 79, 0, true, DialogOutlet::turnstartToxicView, DialogOutlet::alert_genericText11,
       dialog::formatText(dialog::textForKey("alert_turnstart2_tied"), {}), DialogOutlet::alert_genericText16,
       false},
  };
  for (const Case& c : cases) {
    game->gsm->numTurns = c.turns;
    twoP->words = c.words;
    const Ref<dialog> d = open(91, params({{"mine", c.mine}, {"toxic", c.toxic}, {"lost lead", c.lostLead},
                                           {"points ahead", c.ahead}, {"held over", c.heldOver}, {"player alias", "ann"}}));
    for (const DialogOutlet v : {DialogOutlet::turnstartMineView, DialogOutlet::turnstartToxicView,
                                 DialogOutlet::turnstartOtherView, DialogOutlet::turnstartLostLeadView})
      EXPECT_EQ(d->outlet(v)->isHidden(), v != c.view) << dialogOutletName(v);
    EXPECT_EQ(text(std::dynamic_pointer_cast<UILabel>(d->outlet(c.lead))), c.leadText);
    // Held over shows only up to 78 words in the match; past that the words line stays.
    const Ref<UIView> held = d->outlet(c.held);
    ASSERT_TRUE(held) << dialogOutletName(c.held);
    EXPECT_EQ(held->isHidden(), !c.heldShown) << dialogOutletName(c.held);
    if (c.heldShown) {
      EXPECT_EQ(text(std::dynamic_pointer_cast<UILabel>(held)), dialog::textForKey("alert_turnstart_heldswap_2P"));
    }
    EXPECT_NE(text(d->alert_genericText()).find("ANN"), std::string::npos);
    d->closeDialog();
    advance(1);
  }
}

TEST_F(TwoPlayerScreens, TurnCompleteStandingLines) {
  game->gsm->numTurns = 5;
  twoP->words = 80;
  const Ref<dialog> end = open(117, params({{"words remaining", 20}, {"highest word score", -1}}));
  EXPECT_FALSE(end->alert_genericText12()->isHidden());
  EXPECT_TRUE(end->alert_genericText4()->isHidden());
  EXPECT_EQ(text(end->alert_genericText5()), "REMOTE PLAYER UNKNOWN");
  EXPECT_TRUE(end->gameMenu_statsLabel_HSW_score()->isHidden());
  end->closeDialog();
  advance(1);
  twoP->words = 79;
  twoP->ahead = true;
  const Ref<dialog> ahead = open(117, params({{"remote player alias", "bo"}}));
  EXPECT_FALSE(ahead->alert_genericText11()->isHidden());
  EXPECT_EQ(text(ahead->alert_genericText11()), dialog::textForKey("text_pulledahead"));
  EXPECT_NE(text(ahead->alert_genericText5()).find("BO"), std::string::npos);
}

// The sender's panel names the sender and says where the turn went; "... IS WAITING ON YOU" is
// what the receiver is told, never the sender about itself.
TEST_F(TwoPlayerScreens, TurnCompleteNamesTheSenderAndTheReceiver) {
  const Ref<dialog> end = open(117, params({{"local player alias", "ann"}, {"remote player alias", "bo"}}));
  EXPECT_EQ(text(end->alert_genericText()), "ANN");
  EXPECT_EQ(text(end->alert_genericText5()), "SENT TO BO");
}

// A name in the panels' sentences is in capitals as its script writes them, and a right-to-left
// one is isolated (U+2068 ... U+2069), so the sentence keeps its own direction.
TEST_F(TwoPlayerScreens, TheTurnPanelsSetANameIntoTheirSentencesAsItsScriptWritesIt) {
  const struct {
    const char* alias;
    std::string waiting, sent;
  } cases[] = {
      {"Nguy\u1EC5n", "NGUY\u1EC4N IS WAITING ON YOU", "SENT TO NGUY\u1EC4N"},
      {"\u039D\u03AF\u03BA\u03BF\u03C2", "\u039D\u0399\u039A\u039F\u03A3 IS WAITING ON YOU",
       "SENT TO \u039D\u0399\u039A\u039F\u03A3"},
      {"\u0645\u062D\u0645\u062F", "\u2068\u0645\u062D\u0645\u062F\u2069 IS WAITING ON YOU",
       "SENT TO \u2068\u0645\u062D\u0645\u062F\u2069"},
      {"\u05D3\u05D5\u05D3 2", "\u2068\u05D3\u05D5\u05D3 2\u2069 IS WAITING ON YOU", "SENT TO \u2068\u05D3\u05D5\u05D3 2\u2069"},
  };
  for (const auto& c : cases) {
    const Ref<dialog> begin = open(91, params({{"player alias", c.alias}}));
    EXPECT_EQ(text(begin->alert_genericText()), c.waiting);
    begin->closeDialog();
    advance(1);
    const Ref<dialog> end = open(117, params({{"remote player alias", c.alias}}));
    EXPECT_EQ(text(end->alert_genericText5()), c.sent);
    end->closeDialog();
    advance(1);
  }
}

// The panel opens as the turn is handed to the store: its line says the turn is on its way,
// then what became of it in its own match (another match's news changes nothing).
TEST_F(TwoPlayerScreens, TurnCompleteSaysWhatBecameOfTheTurn) {
  const Ref<dialog> end = open(117, params({{"remote player alias", "bo"}, {"matchID", "M1"}}));
  EXPECT_EQ(text(end->alert_genericText5()), "SENDING TO BO...");
  const auto tell = [](const char* match, TurnFate fate) {
    NSNotificationCenter::defaultCenter().postNotificationName_object_userInfo(
        kTurnFateNotification, Value(),
        Value(Dictionary{{Value("matchID"), Value(match)}, {Value("fate"), Value(static_cast<int>(fate))}}));
  };
  const struct {
    const char* match;
    TurnFate fate;
    const char* shown;
  } steps[] = {
      {"M2", TurnFate::Sent, "SENDING TO BO..."},
      {"M1", TurnFate::Waiting, "WAITING TO BE SENT TO BO"},
      {"M1", TurnFate::Sent, "SENT TO BO"},
      {"M1", TurnFate::Refused, "NOT SENT TO BO"},
  };
  for (const auto& step : steps) {
    tell(step.match, step.fate);
    EXPECT_EQ(text(end->alert_genericText5()), step.shown) << step.match << " " << static_cast<int>(step.fate);
  }
  end->closeDialog();
  advance(1);
}

TEST_F(TwoPlayerScreens, GameCompleteWithoutAGameStateReadsAsALossAndMovesTheBadges) {
  freshManagerFor(119);
  const Ref<dialog> probe = open(119, params({{"game data", "not a game"}}));
  EXPECT_EQ(text(probe->alert_genericText_header()), dialog::textForKey("alert_gameover_header_lose"));
  const CGPoint local = probe->frameOf(DialogOutlet::gameOverLabel_2P_localPlayer_alias).origin;
  const CGPoint remote = probe->frameOf(DialogOutlet::gameOverLabel_2P_remotePlayer_alias).origin;
  probe->closeDialog();
  advance(1);
  // A win leaves the badges where the layout put them.
  const Ref<gameStateModel> won = gameStateModel::create();
  won->currentPlayerStats = std::make_shared<statsModel>();
  won->currentPlayerStats->isWinner = true;
  won->currentPlayerStats->score = 321;
  const Ref<dialog> win = open(119, params({{"game data", Value(won)}, {"local player alias", "ann"}}));
  EXPECT_EQ(text(win->alert_genericText_header()), dialog::textForKey("alert_gameover_header_win"));
  EXPECT_EQ(text(win->gameOverLabel_2P_localPlayer_score()), "321");
  const CGPoint winBadge = win->frameOf(DialogOutlet::gameOverImgView_2P_winBadge).origin;
  EXPECT_TRUE(win->gameOverImgView_2P_winBadge()->isHidden());
  advance(1.4);
  EXPECT_FALSE(win->gameOverImgView_2P_winBadge()->isHidden());
  win->closeDialog();
  advance(1);
  const Ref<dialog> lost = open(119, params({{"game data", Value(gameStateModel::create())}}));
  // The win badge moves to the opponent's column, the lose badge to ours.
  const CGPoint moved = lost->frameOf(DialogOutlet::gameOverImgView_2P_winBadge).origin;
  EXPECT_EQ(moved.x, winBadge.x + (remote.x - local.x) * (remote.y == local.y ? 1 : 0));
  EXPECT_EQ(moved.y, winBadge.y + (remote.y - local.y));
  EXPECT_NE(moved.x + moved.y, winBadge.x + winBadge.y);
  // The +100 badge goes with the victory stamp and never covers its words.
  for (const Ref<dialog>& shown : {win, lost})
    EXPECT_FALSE(CGRectIntersectsRect(shown->frameOf(DialogOutlet::gameOverImgView_2P_100gigawattsBadge),
                                      shown->frameOf(DialogOutlet::gameOverImgView_2P_winBadge)));
}

TEST_F(TwoPlayerScreens, PowerupOffersAndExplanations) {
  const Ref<dialog> offer = open(99, params({{"availability", 1}, {"gigawattprice", 40}, {"numAvailableWatts", 90}}));
  EXPECT_EQ(text(offer->alert_genericText2()), dialog::formatKey("tutorial_powerup_pricing", 40, 90) +
                                                   dialog::textForKey("tutorial_specialpowerup_appendage"));
  EXPECT_TRUE(offer->powerupTutorialView_inquire()->isHidden());
  offer->closeDialog();
  advance(1);
  const Ref<dialog> free = open(96, params({{"availability", 2}}));
  EXPECT_EQ(text(free->alert_genericText2()), dialog::textForKey("tutorial_powerup_free"));
  EXPECT_EQ(text(free->alert_genericText_header()), dialog::textForKey("tutorial_minepowerup_header"));
  free->closeDialog();
  advance(1);
  const Ref<dialog> why = open(103);
  EXPECT_FALSE(why->powerupTutorialView_inquire()->isHidden());
  EXPECT_TRUE(why->alert_genericText2()->isHidden());
}

TEST_F(TwoPlayerScreens, TheGenericButtonSendsItsKeyToTheGame) {
  const Ref<dialog> d = open(117, params({{"button_1", dialogButtonAction<StandInGame>(twoP, &StandInGame::buttonAction)},
                                          {"button_2", dialogButtonAction<StandInGame>(twoP, &StandInGame::buttonAction)}}));
  const Ref<UIButton> two = UIButton::buttonWithType(UIButtonTypeCustom);
  two->setTag(2);
  d->buttonPressed(two.get());
  EXPECT_EQ(twoP->actions, std::vector<std::string>{"button_2"});
}

// The apocalypse and undo questions read the game type: the sandbox's own texts, the two-player
// game's per-turn texts, the undos left written in; the first-word notice takes the desktop text.
TEST_F(Screens, GameTypeTextsOfTheApocalypseAndUndoQuestionsAndTheFirstWordNotice) {
  struct Case {
    unsigned screen;
    int type;
    const char* text;
    const char* header;  // nullptr: not checked
  };
  const Case cases[] = {
      {37, 5, "AN APOCALYPSE SWAP REPLACES EVERY TILE ON THE BOARD. FIRE IT UP?", nullptr},
      {37, 2, "AN APOCALYPSE SWAP REPLACES EVERY TILE ON THE BOARD. FIRE IT UP?", nullptr},
      {37, 1, "AN APOCALYPSE SWAP REPLACES EVERY TILE ON THE BOARD. IN THE SANDBOX THEY'RE FREE. FIRE IT UP?", nullptr},
      {42, 5, "UNDO YOUR LAST SWAP? YOU HAVE 2 UNDOS LEFT THIS LEVEL.", "UNDO"},
      {42, 2, "UNDO YOUR LAST SWAP? YOU HAVE 2 UNDOS LEFT THIS LEVEL.", "UNDO"},
      {42, 3, "UNDO YOUR LAST SWAP? YOU HAVE 2 UNDOS LEFT THIS TURN.", "UNDO"},
      {42, 1, "UNDO YOUR LAST SWAP? IN THE SANDBOX YOU CAN UNDO AS OFTEN AS YOU LIKE.", "UNDO"},
      {43, 5, "NO UNDOS LEFT THIS LEVEL.", "UNDO"},
      {43, 1, "NO UNDOS LEFT THIS LEVEL.", "UNDO"},
      {43, 3, "NO UNDOS LEFT THIS TURN.", "UNDO"},
      {60, 5, "YOUR FIRST WELD! CLICK ANY WORD IN THE TUBE TO LOOK IT UP.", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << ", type " << c.type);
    g_ResManager->preferencesSelected = c.type;
    game->gsm->numUndos = 2;
    const Ref<dialog> d = open(c.screen);
    ASSERT_TRUE(d);
    EXPECT_EQ(text(d->alert_genericText()), c.text);
    if (c.header) {
      EXPECT_EQ(text(d->alert_genericText_header()), c.header);
    }
    d->closeDialog();
    advance(1);
  }
}

// The two-player notices blink every 0.3 s: the mine and toxic texts of the turn begin, its
// words line from 79 words in the match, and on the turn complete the words-end line from 80
// words and the tie line; a quiet turn begin blinks nothing.
TEST_F(TwoPlayerScreens, NoticesBlinkEveryThreeTenthsOfASecond) {
  struct Case {
    const char* name;
    unsigned screen;
    bool mine, toxic;
    int turns, words;
    DialogOutlet label;
    bool blinks;
  };
  const Case cases[] = {
      {"mine", 91, true, false, 6, 10, DialogOutlet::alert_genericText7, true},
      {"toxic", 91, false, true, 6, 10, DialogOutlet::alert_genericText6, true},
      {"words at 79, mine box", 91, true, false, 6, 79, DialogOutlet::alert_genericText13, true},
      {"words at 79, other box", 91, false, false, 6, 79, DialogOutlet::alert_genericText15, true},
      {"words at 78, other box", 91, false, false, 6, 78, DialogOutlet::alert_genericText15, false},
      {"words end at 80", 117, false, false, 6, 80, DialogOutlet::alert_genericText12, true},
      {"tie", 117, false, false, 3, 10, DialogOutlet::alert_genericText4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->gsm->numTurns = c.turns;
    twoP->words = c.words;
    const Ref<dialog> d = open(c.screen, params({{"mine", c.mine}, {"toxic", c.toxic}, {"points ahead", 3},
                                                 {"words remaining", 20}, {"player alias", "ann"}}));
    const Ref<UIView> label = d->outlet(c.label);
    ASSERT_TRUE(label) << dialogOutletName(c.label);
    std::vector<bool> hidden;
    advance(0.15);
    for (int i = 0; i < 4; ++i) {
      hidden.push_back(label->isHidden());
      advance(0.3);
    }
    for (std::size_t i = 1; i < hidden.size(); ++i) EXPECT_EQ(hidden[i] != hidden[i - 1], c.blinks) << i;
    d->closeDialog();
    advance(1);
  }
}
