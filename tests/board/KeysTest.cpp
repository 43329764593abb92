// The board's Mac keys, as the window hands them on: Command-O, -Z and -T, every other code with
// and without Command, the word tube's arrows, Return and Escape on the open dialogs and the
// questions they ask, on the start choices and the panels a game opens with, Command-Q whatever
// shows, and a focused text field taking typing and Return first.
#include <algorithm>

#include "BoardFixture.h"
#include "NSUserDefaults.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "UIScrollView.h"
#include "UITextField.h"
#include "UIViewAnimator.h"
#include "dialogs/dialog.h"
#include "board/DialogNumbers.h"
#include "board/brokenGameController.h"
#include "board/keyboardManager.h"
#include "board/normalGameController.h"
#include "board/sandboxGameController.h"
#include "layouts/DialogLayoutHost.h"
#include "model/gameManager.h"
#include "startup/vorlixAppDelegate.h"

namespace {

// A screen that counts its ways out (the two-player screen's to the games list, and to the main
// menu) and the games it starts, instead of taking them.
class ExitCountingScreen : public gameViewController {
 public:
  static Ref<ExitCountingScreen> create() {
    auto s = std::make_shared<ExitCountingScreen>();
    s->init();
    return s;
  }
  void doExitToMenuAndShowMoreGames(NSObject*) override { ++exits; }
  using gameViewController::quitGame;
  void quitGame(const std::string&) override { ++menus; }
  void doPLAY_newGame() override { ++newGames; }
  void doPLAY_newGame_restart() override { ++newGames; }
  int exits = 0;
  int menus = 0;
  int newGames = 0;
};

constexpr unsigned short kReturn = 36, kEscape = 53, kLeft = 123, kRight = 124, kQ = 12;

class KeysTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    layouts::installDialogLayouts();  // the game menu's look-up field
    recordDialogRequests();
    exitCounter = openScreenOf<ExitCountingScreen>(5);
    screen->busy = false;
  }
  void press(unsigned short key, bool command = false) {
    window_->sendKey(key, command);
    UIViewAnimator::shared().finishAll();
  }
  static Ref<dialog> open(int placement) { return dialogManager::instance()->currentDialog(placement); }
  // The screens of the open dialogs, alert placement first.
  static std::vector<int> openScreens() {
    std::vector<int> shown;
    for (int p = 2; p >= 0; --p)
      if (const auto d = open(p); d && !d->isClosing) shown.push_back(d->screen);
    return shown;
  }
  void closeAll() {
    while (!openScreens().empty()) dialogManager::instance()->answer(openScreens().front(), false);
    advance(1);
    screen->busy = false;
    requests.clear();
  }
  Ref<ExitCountingScreen> exitCounter;
};

TEST_F(KeysTest, CommandKeysAndEveryOtherCodeWithAndWithoutCommand) {
  const struct {
    unsigned short key;
    bool command;
    std::vector<int> dialogs;
  } cases[] = {
      {31, true, {63}},  // Command-O: the game menu
      {31, false, {}},
      {6, true, {44}},  // Command-Z with nothing to undo
      {6, false, {}},
      {17, true, {}},  // Command-T with no dialog in the first layer
      {17, false, {}},
      {kReturn, true, {}},
      {kEscape, true, {}},
      {kLeft, true, {}},
      {kRight, true, {}},
      {0, true, {}},  // A
      {0, false, {}},
      {12, false, {}},  // Q
      {49, false, {}},  // the space bar
  };
  UIScrollView& tube = *screen->scrollView;
  tube.setContentSize(CGSizeMake(900, 43));
  tube.setContentOffset(CGPointMake(100, 0));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << (c.command ? " with Command" : ""));
    press(c.key, c.command);
    EXPECT_EQ(requests, c.dialogs);
    EXPECT_EQ(tube.contentOffset().x, 100) << "only the plain arrows scroll";
    closeAll();
  }
  // Command-Z with an undo on record asks to confirm it; without undos left says so.
  screen->prevMoveType = 2;
  press(6, true);
  EXPECT_EQ(requests, std::vector<int>{42});
  closeAll();
  screen->gsm->numUndos = 0;
  press(6, true);
  EXPECT_EQ(requests, std::vector<int>{43});
}

TEST_F(KeysTest, ArrowsScrollTheTubeWithinItsContent) {
  UIScrollView& tube = *screen->scrollView;
  tube.setContentSize(CGSizeMake(620, 43));
  tube.setContentOffset(CGPointMake(0, 0));
  press(kLeft);
  EXPECT_EQ(tube.contentOffset().x, 0) << "not below 0";
  tube.setContentOffset(CGPointMake(20, 0));
  press(kLeft);
  EXPECT_EQ(tube.contentOffset().x, 0);
  press(kRight);
  EXPECT_EQ(tube.contentOffset().x, 50);
  press(kRight);
  EXPECT_EQ(tube.contentOffset().x, 80) << "content 620 less the strip's 540";
  press(kRight);
  EXPECT_EQ(tube.contentOffset().x, 80);
  EXPECT_EQ(tube.contentOffset().y, 0);
}

// Return confirms and Escape cancels, except where confirming would spend or throw the board or
// the game away, and on the panels whose close would leave the board with no way on. The start
// panels, the one-player (65) and the two-player one (85), ignore both keys.
TEST_F(KeysTest, ReturnAndEscapeDismissTheHighestDialog) {
  enum class Way { stays, gamesList, mainMenu };
  const struct {
    int screen;
    unsigned short key;
    bool closes, confirmed;
    Way way;
  } cases[] = {
      {65, kReturn, false, false, Way::stays}, {65, kEscape, false, false, Way::stays},
      {85, kReturn, false, false, Way::stays}, {85, kEscape, false, false, Way::stays},
      {117, kEscape, false, false, Way::stays}, {117, kReturn, false, false, Way::gamesList},
      {45, kReturn, true, true, Way::stays},   {45, kEscape, true, false, Way::stays},
      {31, kReturn, true, true, Way::stays},   {31, kEscape, true, false, Way::stays},
      // confirmations that spend Gigawatts: Return answers their Cancel, as Escape does
      {36, kReturn, true, false, Way::stays},  {38, kReturn, true, false, Way::stays},
      {40, kReturn, true, false, Way::stays},  {40, kEscape, true, false, Way::stays},
      {41, kReturn, true, false, Way::stays},  {100, kReturn, true, false, Way::stays},
      // the two-player power-ups: the mine, the toxic tile, the wrench, the special swap
      {96, kReturn, true, false, Way::stays},  {96, kEscape, true, false, Way::stays},
      {97, kReturn, true, false, Way::stays},  {97, kEscape, true, false, Way::stays},
      {98, kReturn, true, false, Way::stays},  {98, kEscape, true, false, Way::stays},
      {99, kReturn, true, false, Way::stays},  {99, kEscape, true, false, Way::stays},
      // confirmations that cannot be undone: the free apocalypse swap, the restart, the
      // resignation; Return answers their Cancel too, and only a click confirms them
      {37, kReturn, true, false, Way::stays},  {37, kEscape, true, false, Way::stays},
      {58, kReturn, true, false, Way::stays},  {120, kReturn, true, false, Way::stays},
      // an undo can itself be undone: Return still confirms it
      {42, kReturn, true, true, Way::stays},
      // the game-over panels: either key is their MENU button, never an empty board
      {33, kReturn, true, true, Way::mainMenu}, {33, kEscape, true, true, Way::mainMenu},
      {66, kReturn, true, true, Way::mainMenu}, {66, kEscape, true, true, Way::mainMenu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << " key " << c.key);
    bool confirmed = false;
    ASSERT_TRUE(screen->showDialog(c.screen, Value(), [&confirmed] { confirmed = true; }));
    advance(1);
    exitCounter->exits = exitCounter->menus = 0;
    press(c.key);
    advance(1);
    EXPECT_EQ(openScreens().empty(), c.closes);
    EXPECT_EQ(confirmed, c.confirmed);
    EXPECT_EQ(exitCounter->exits, c.way == Way::gamesList ? 1 : 0);
    EXPECT_EQ(exitCounter->menus, c.way == Way::mainMenu ? 1 : 0);
    closeAll();
  }
  // A confirmation over a level panel: the key answers the confirmation only.
  screen->showDialog(31);
  screen->showDialog(42);
  advance(1);
  ASSERT_EQ(openScreens(), (std::vector<int>{42, 31}));
  press(kReturn);
  advance(1);
  EXPECT_EQ(openScreens(), std::vector<int>{31});
}

// The start choices come before a game is loaded, on an empty board. The start panel ignores
// Return and Escape (its buttons are its ways on) and leaves for the main menu by MENU; the
// level choice it opens answers Return with PLAY FROM LAST LEVEL and Escape by closing alone,
// back to the start panel, which still ignores them.
TEST_F(KeysTest, TheStartPanelIgnoresReturnAndEscapeAndTheLevelChoiceAnswersThem) {
  enum class Way { startPanel, levelChoice, mainMenu, newGame, resumed };
  // What the player does: a key, or a click on one of the start panel's buttons.
  enum class Step { ret, esc, menu, newGameButton, continueButton };
  const struct {
    const char* what;
    bool savedGame;
    int lastLevel;  // as stored by the last game played; below 2 offers no choice
    std::vector<Step> steps;
    Way way;
  } cases[] = {
      {"Return, nothing saved", false, 0, {Step::ret}, Way::startPanel},
      {"Return over a saved game", true, 0, {Step::ret}, Way::startPanel},
      {"Escape", true, 0, {Step::esc}, Way::startPanel},
      {"Escape, a level played", false, 6, {Step::esc}, Way::startPanel},
      {"Command-O", false, 0, {Step::menu}, Way::mainMenu},
      {"NEW GAME, nothing played", false, 0, {Step::newGameButton}, Way::newGame},
      {"CONTINUE over a saved game", true, 0, {Step::continueButton}, Way::resumed},
      {"NEW GAME, a level played", false, 6, {Step::newGameButton}, Way::levelChoice},
      {"Return on the level choice", false, 6, {Step::newGameButton, Step::ret}, Way::newGame},
      {"Escape on the level choice", false, 6, {Step::newGameButton, Step::esc}, Way::startPanel},
      {"back, then Return", false, 6, {Step::newGameButton, Step::esc, Step::ret}, Way::startPanel},
      {"back, then Escape", false, 6, {Step::newGameButton, Step::esc, Step::esc}, Way::startPanel},
      {"Command-O over the level choice", false, 6, {Step::newGameButton, Step::menu}, Way::mainMenu},
  };
  const auto startPanel = [] {
    for (int p = 0; p <= 2; ++p)
      if (const auto d = open(p); d && d->screen == dialognumber::kStartPanel) return d;
    return Ref<dialog>();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh screen as the shell starts one: its start panel over the saved game (with swaps
    // to spare: the low-swap light would pulse on), or none.
    if (c.savedGame)
      gameManager::instance()->createGameOfType(gameStateModel::kNormal)->setNumSwaps(30);
    else
      gameManager::instance()->endCurrentGameOfType_matchID(gameStateModel::kNormal, "");
    NSUserDefaults::standardUserDefaults()->setInteger_forKey(c.lastLevel, "lastLevelPlayed");
    const Ref<ExitCountingScreen> fresh = ExitCountingScreen::create();
    screen = fresh;
    window_->setRootViewController(fresh);
    fresh->view();
    fresh->launchGame();
    advance(1);
    ASSERT_EQ(openScreens(), std::vector<int>{dialognumber::kStartPanel});
    ASSERT_FALSE(fresh->gsm) << "no game is loaded under the start panel";
    for (const Step step : c.steps) {
      switch (step) {
        case Step::ret: press(kReturn); break;
        case Step::esc: press(kEscape); break;
        case Step::menu: press(31, true); break;
        case Step::newGameButton:
        case Step::continueButton: {
          const Ref<dialog> panel = startPanel();
          ASSERT_TRUE(panel) << "the start panel is up for its button";
          step == Step::newGameButton ? panel->doStartPlayNew() : panel->doStartContinue();
          break;
        }
      }
      advance(1);
    }
    const std::vector<int> shown = openScreens();
    switch (c.way) {
      case Way::startPanel:
        EXPECT_EQ(shown, std::vector<int>{dialognumber::kStartPanel});
        EXPECT_FALSE(fresh->gsm) << "no game was loaded";
        break;
      case Way::levelChoice:
        EXPECT_EQ(shown, (std::vector<int>{dialognumber::kStartFromLastLevelDialog, dialognumber::kStartPanel}));
        break;
      case Way::mainMenu: EXPECT_EQ(fresh->menus, 1); break;
      case Way::newGame: EXPECT_EQ(fresh->newGames, 1); break;
      case Way::resumed:
        EXPECT_TRUE(shown.empty());
        ASSERT_TRUE(fresh->gsm) << "the saved game was loaded";
        EXPECT_TRUE(tileAt(0, 0)) << "its tiles stand on the board";
        break;
    }
    if (c.way == Way::newGame) {
      EXPECT_TRUE(shown.empty()) << "the choices went";
    }
    if (c.way != Way::mainMenu) {
      EXPECT_EQ(fresh->menus, 0);
    }
    if (c.way != Way::newGame) {
      EXPECT_EQ(fresh->newGames, 0);
    }
    closeAll();
    fresh->cleanUp();
    screen = exitCounter;
  }
}

// Every panel that opens as a game of a one-player type starts (the level panel, the guide, the
// broken-tile and sandbox introductions), answered by Return or by Escape alone, closes onto a
// board with its tiles that takes the next command: MENU opens the game menu. The normal game's
// start panel, which ignores both keys, is passed by its NEW GAME button.
TEST_F(KeysTest, EveryOpeningPanelClosesOntoABoardThatAnswers) {
  const struct {
    const char* what;
    int type;
    Ref<gameViewController> (*make)();
    int opening;  // a panel the start shows
  } types[] = {
      {"normal", gameStateModel::kNormal, []() -> Ref<gameViewController> { return normalGameController::create(); },
       dialognumber::kNewGamePanel},
      {"broken", gameStateModel::kBroken, []() -> Ref<gameViewController> { return brokenGameController::create(); },
       dialognumber::kBrokenChallengeIntro},
      {"sandbox", gameStateModel::kSandbox, []() -> Ref<gameViewController> { return sandboxGameController::create(); },
       dialognumber::kSandboxIntro},
  };
  for (const auto& t : types)
    for (const unsigned short key : {kReturn, kEscape}) {
      SCOPED_TRACE(testing::Message() << t.what << " key " << key);
      useGameType(t.type);
      gameManager::instance()->endCurrentGameOfType_matchID(t.type, "");
      const Ref<gameViewController> fresh = t.make();
      screen = fresh;
      window_->setRootViewController(fresh);
      fresh->view();
      requests.clear();
      fresh->launchGame();
      advance(1);
      if (openScreens() == std::vector<int>{dialognumber::kStartPanel}) open(0)->doStartPlayNew();
      for (int presses = 0; presses < 8 && !openScreens().empty(); ++presses) {
        press(key);
        advance(1);
      }
      EXPECT_TRUE(openScreens().empty());
      EXPECT_NE(std::find(requests.begin(), requests.end(), t.opening), requests.end()) << "its opening panel showed";
      ASSERT_TRUE(fresh->gsm) << "a game was loaded";
      const Ref<shapeBlock> corner = tileAt(0, 0);
      ASSERT_TRUE(corner);
      EXPECT_FALSE(corner->isHidden());
      advance(3);  // the first tiles land
      press(31, true);
      advance(1);
      EXPECT_EQ(openScreens(), std::vector<int>{dialognumber::kGameMenuDialog}) << "MENU answered";
      closeAll();
      fresh->cleanUp();
      screen = exitCounter;
    }
}

// Starting again from level 1 throws the levels played away: Return, like Escape, answers the
// question's Cancel, and only a click on its OK starts again.
TEST_F(KeysTest, StartingAgainFromLevelOneTakesAClick) {
  const auto ask = [this] {
    EXPECT_TRUE(screen->showDialog(dialognumber::kStartFromLastLevelDialog));
    advance(1);
    const Ref<dialog> choice = open(2);
    if (!choice) return Ref<UIAlertView>();
    choice->doStartBeginning();
    return UIAlertView::frontmostAlert();
  };
  for (unsigned short key : {kReturn, kEscape}) {
    SCOPED_TRACE(key);
    const Ref<UIAlertView> question = ask();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->message(), "START AGAIN FROM LEVEL 1?");
    press(key);
    EXPECT_FALSE(question->isVisible());
    EXPECT_EQ(exitCounter->newGames, 0) << "the game started again from level 1";
    closeAll();
  }
  const Ref<UIAlertView> question = ask();
  ASSERT_TRUE(question);
  question->dismissWithClickedButtonIndex(1);
  EXPECT_EQ(exitCounter->newGames, 1);
}

// Escape on the letter picker cancels it, as a click beside it does: the next letter stamps
// nothing and spends no swap.
TEST_F(KeysTest, EscapeCancelsTheLetterPicker) {
  keyboardManager::resetInstanceForTesting();
  const Ref<shapeBlock> tile = tileAt(2, 2);
  ASSERT_TRUE(tile);
  const char before = tile->letter;
  const unsigned short letterKey = before == 'e' ? 0 : 14;  // A or E: not the tile's letter
  screen->gsm->setNumSwaps(10);
  const int swaps = screen->gsm->numSwaps;
  screen->curSelection = tile;
  screen->openLetterPicker();
  advance(1);
  ASSERT_TRUE(keyboardManager::instance()->subview->superview());
  press(kEscape);
  advance(1);
  EXPECT_FALSE(keyboardManager::instance()->subview->superview()) << "the picker went away";
  press(letterKey);
  advance(1);
  EXPECT_EQ(tile->letter, before) << "a letter was stamped after Escape";
  EXPECT_EQ(screen->gsm->numSwaps, swaps);
  keyboardManager::resetInstanceForTesting();
}

// Command-Q asks the quit question on the board too, whatever shows over it; the question then
// has the keys.
TEST_F(KeysTest, CommandQAsksTheQuitQuestionWhateverShows) {
  const auto delegate = std::make_shared<vorlixAppDelegate>();
  UIApplication::sharedApplication()->setDelegate(delegate);
  const struct {
    const char* what;
    std::function<void()> show;
  } covers[] = {
      {"nothing", [] {}},
      {"a level panel", [this] { screen->showDialog(31); }},
      {"a question over it", [this] {
         screen->showDialog(31);
         screen->showDialog(42);
       }},
      {"the game menu with its field focused", [this] {
         screen->doMenu();
         advance(1);
         if (const Ref<dialog> menu = open(0))
           if (const Ref<UITextField> field = menu->searchForWord()) field->becomeFirstResponder();
       }},
  };
  for (const auto& c : covers) {
    SCOPED_TRACE(c.what);
    c.show();
    advance(1);
    const std::vector<int> shown = openScreens();
    requests.clear();
    press(kQ, true);
    const Ref<UIAlertView> question = UIAlertView::frontmostAlert();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->tag(), 3);
    EXPECT_EQ(question->title(), "Quit VORLIX?");
    press(kQ, true);
    press(kEscape);
    EXPECT_FALSE(question->isVisible()) << "Escape answered the question's Cancel";
    EXPECT_FALSE(UIAlertView::frontmostAlert()) << "one question, however often Command-Q was pressed";
    EXPECT_EQ(openScreens(), shown) << "what showed stays, untouched";
    EXPECT_TRUE(requests.empty());
    if (const Ref<UIResponder> focused = UIResponder::firstResponder()) focused->resignFirstResponder();
    closeAll();
  }
  UIApplication::sharedApplication()->setDelegate(nullptr);
}

TEST_F(KeysTest, CommandTOpensTheGuideInPlaceOfTheFirstLayersDialog) {
  screen->showDialog(31);
  advance(1);
  requests.clear();
  press(17, true);
  advance(1);
  EXPECT_EQ(requests, std::vector<int>{30});
  EXPECT_EQ(openScreens(), std::vector<int>{30});
}

TEST_F(KeysTest, ALetterNeverClosesAPopup) {
  screen->showDialog(45);
  advance(1);
  for (unsigned short key : {0, 12, 49, 0xFFFF}) press(key);
  advance(1);
  EXPECT_EQ(openScreens(), std::vector<int>{45});
}

TEST_F(KeysTest, TheGameMenusFieldTakesTypingAndReturnFirst) {
  screen->doMenu();
  advance(1);
  ASSERT_EQ(openScreens(), std::vector<int>{63});
  const Ref<UITextField> field = open(0)->searchForWord();
  ASSERT_TRUE(field);
  field->becomeFirstResponder();
  window_->sendText("stone");
  press(kReturn);
  EXPECT_EQ(field->text(), "stone");
  EXPECT_EQ(openScreens(), std::vector<int>{63}) << "Return looked the word up instead of closing the menu";
  ASSERT_TRUE(UIAlertView::frontmostAlert()) << "the look-up's answer";
  press(kReturn);  // the answer's OK: a word found closes the menu
  advance(1);
  EXPECT_FALSE(UIAlertView::frontmostAlert());
  EXPECT_TRUE(openScreens().empty());
}

}  // namespace
