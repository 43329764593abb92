// Start-up and screen switching through the screen manager, and the Mac shell's scaling.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "../ScopedEnvironment.h"
#include "../SecondProcess.h"
#include "../economy/PreviousRelease.h"
#include "BackgroundWriter.h"
#include "../gamecenter/SettleGameCenter.h"
#include "../shell/ShellTestFixture.h"
#include "GKService.h"
#include "RenameWatch.h"
#include "GKIdentityFile.h"
#include "GKLocalPlayer.h"
#include "NSApplication.h"
#include "NSData.h"
#include "UIApplication.h"
#include "NSKeyedUnarchiver.h"
#include "NSNotificationCenter.h"
#include "PropertyListFile.h"
#include "NSWindow.h"
#include "UIAlertView.h"
#include "UIButton.h"
#include "UIKitView.h"
#include "UINavigationController.h"
#include "board/gameViewController.h"
#include "gamecenter/GameCenterManager.h"
#include "gamecenter/GameKitHelper.h"
#include "menu/MenuScreens.h"
#include "menu/introView.h"
#include "menu/mainMenuViewController.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "model/playerManager.h"
#include "startup/AppDelegate.h"
#include "common/NSApplicationSystemVersion.h"
#include "startup/GameDialogServices.h"
#include "startup/GameEconomySocial.h"
#include "common/QuitAlert.h"
#include "common/ViewUtils.h"
#include "startup/vorlixAppDelegate.h"
#include "twoplayer/VOGamesListViewController.h"
#include "sound/SoundFacade.h"

namespace {
// A board controller of a game type, registered under that type's class name.
class FakeBoard : public gameViewController {
 public:
  std::string kind;
  std::string matchID;
  bool launched = false;
  void launchGame() override { launched = true; }
  void setMatchID(const std::string& id) override { matchID = id; }
};

void registerFakeBoards() {
  for (const char* name : {"sandboxGameController", "brokenGameController", "multiplayerGameController",
                           "notLocalPlayersTurnGameController", "reverseGameController", "normalGameController"})
    ScreenClass::registerClass({name,
                                [name] {
                                  auto b = std::make_shared<FakeBoard>();
                                  b->kind = name;
                                  return Ref<UIViewController>(b);
                                },
                                nullptr, [](UIViewController& c) { static_cast<FakeBoard&>(c).launchGame(); }});
}

class StartUp : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    registerMenuScreens();
    delegate = std::make_shared<vorlixAppDelegate>();
    delegate->setWindow(window_);
    delegate->setViewController(UIViewController::create());
    NSNotificationCenter::defaultCenter().addObserver(
        this, [this](const NSNotification& n) { posted.push_back(n.object()); }, kStateChangeNotification);
  }
  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (auto intro = std::dynamic_pointer_cast<introView>(delegate->viewController()->isViewLoaded()
                                                             ? delegate->viewController()->view()
                                                             : nullptr))
      if (intro->countDisplay()) intro->countDisplay()->stop();
    gameManager::instance()->reset();
    ResourceManager::end();
    GameCenterManager::end();
    DialogServices::install(nullptr);
    EconomySocial::install(nullptr);
    ShellTest::TearDown();
  }
  Ref<UIViewController> root() const { return window_->rootViewController(); }
  // The game's start in a new delegate, as a process makes it, Game Center settled.
  void startGame() {
    delegate = std::make_shared<vorlixAppDelegate>();
    delegate->setWindow(window_);
    delegate->setViewController(UIViewController::create());
    delegate->application_didFinishLaunchingWithOptions(UIApplication::sharedApplication().get(), {});
    settleGameCenter();
  }
  // What a new process finds after this: nothing of the last one but its files.
  void endProcess(vorlixAppDelegate& started) {
    if (auto intro = std::dynamic_pointer_cast<introView>(
            started.viewController()->isViewLoaded() ? started.viewController()->view() : nullptr))
      if (intro->countDisplay()) intro->countDisplay()->stop();
    loop().cancelAll();
    gameManager::instance()->reset();
    ResourceManager::end();
    GameCenterManager::end();
    GameKitHelper::resetSharedForTesting();
    playerManager::instance()->reset();
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
    GKService::shared().closeStore();
  }

  // A new profile in its own folder, no process on it.
  void useNewProfile(const std::string& name) {
    endProcess(*delegate);
    NSUserDefaults::resetStandardUserDefaults();
    const std::filesystem::path folder = folder_ / name;
    std::filesystem::create_directories(folder);
    setContainerDirectory(folder.string());
  }
  // A process's start: it reads the player's record with its first use of the players.
  void startProcess() {
    playerManager::instance()->loadLocalPlayer();
    startGame();
  }
  // Its quit, written.
  void quitProcess() {
    delegate->applicationWillTerminate(UIApplication::sharedApplication().get());
    NSUserDefaults::resetStandardUserDefaults();
    BackgroundWriter::drain();
  }
  // The next start on the profile, in a new process.
  void startAgain() {
    endProcess(*delegate);
    NSUserDefaults::resetStandardUserDefaults();
    startProcess();
  }
  // A game begun and moved in, each move saving the game and the counters.
  static void playAGame(int score, int wordsFormed) {
    const auto game = gameManager::instance()->createGameOfType(gameStateModel::kNormal);
    game->gameStatus = gameStateModel::kActive;
    game->setScore(score);
    g_ResManager->counters.numWordsFormedCum += wordsFormed;
    gameManager::instance()->saveGames();
    g_ResManager->saveCumData();
  }
  static int scoreOfTheGameInProgress() {
    const auto resumed = gameManager::instance()->findGameInProgress();
    return resumed ? resumed->score() : -1;
  }

  std::shared_ptr<vorlixAppDelegate> delegate;
  std::vector<Value> posted;
};
}  // namespace

TEST(FirstScreenRules, ByTheFirstRuleThatFits) {
  using F = vorlixAppDelegate::FirstScreen;
  struct Case {
    bool game, twoPlayer, match;
    F first;
  };
  const Case cases[] = {{false, false, false, F::Intro},
                        {true, false, false, F::ResumeGame},
                        {true, true, false, F::MenuAfterTwoPlayerGame},
                        {true, true, true, F::MenuWithSpinner},
                        {true, false, true, F::MenuWithSpinner},
                        {false, false, true, F::MenuWithSpinner}};
  for (const Case& c : cases)
    EXPECT_EQ(vorlixAppDelegate::chooseFirstScreen(c.game, c.twoPlayer, c.match), c.first)
        << c.game << c.twoPlayer << c.match;
}

TEST(ScreenSwitchRules, TheControllerOfEachGameType) {
  struct Case {
    int type;
    bool localTurn;
    const char* name;
  };
  const Case cases[] = {{1, true, "sandboxGameController"},      {2, true, "brokenGameController"},
                        {3, true, "multiplayerGameController"},  {3, false, "notLocalPlayersTurnGameController"},
                        {4, true, "reverseGameController"},      {5, false, "normalGameController"},
                        {0, true, ""},                           {6, true, ""}};
  for (const Case& c : cases) EXPECT_EQ(vorlixAppDelegate::gameControllerNameFor(c.type, c.localTurn), c.name) << c.type;
}

TEST_F(StartUp, AFirstStartShowsTheIntroWithTheNormalGameSelected) {
  UIApplication::sharedApplication()->setApplicationIconBadgeNumber(7);
  ASSERT_TRUE(delegate->application_didFinishLaunchingWithOptions(UIApplication::sharedApplication().get(), {}));
  ASSERT_NE(g_ResManager, nullptr);
  EXPECT_EQ(g_ResManager->preferencesSelected, 5);
  EXPECT_NE(g_GCManager, nullptr);
  EXPECT_NE(dynamic_cast<GameDialogServices*>(&DialogServices::current()), nullptr) << "the dialogs reach the game";
  EXPECT_NE(dynamic_cast<GameEconomySocial*>(&EconomySocial::current()), nullptr) << "the power plant reaches the game";
  EXPECT_EQ(UIApplication::sharedApplication()->applicationIconBadgeNumber(), 0);
  std::weak_ptr<introView> intro = std::dynamic_pointer_cast<introView>(delegate->viewController()->view());
  ASSERT_NE(intro.lock(), nullptr);
  EXPECT_EQ(intro.lock()->superview(), window_);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].object(), delegate->viewController()) << "the placeholder carries the screen";
  EXPECT_NE(delegate->optionsView(), nullptr) << "an options overlay for the set, not shown";
  EXPECT_EQ(delegate->optionsView()->superview(), nullptr);

  advance(6.6);
  auto menu = std::dynamic_pointer_cast<mainMenuViewController>(root());
  ASSERT_NE(menu, nullptr) << "the intro hands over to the main menu";
  EXPECT_FALSE(menu->isBusy());
  EXPECT_EQ(window_->subviews().back(), menu->view());
  EXPECT_TRUE(intro.expired()) << "the intro's screen, with its views and pictures, is let go";
  for (const auto& view : window_->subviews())
    EXPECT_EQ(std::dynamic_pointer_cast<introView>(view), nullptr) << "the intro left in the window";
}

TEST_F(StartUp, StartUpGivesTheGameCenterManagerItsGamesList) {
  GameCenterManager::setGamesListMaker(nullptr);
  delegate->application_didFinishLaunchingWithOptions(UIApplication::sharedApplication().get(), {});
  ASSERT_NE(g_GCManager, nullptr);
  const auto parent = UIViewController::create();
  const auto stack = UINavigationController::initWithRootViewController(parent);
  g_GCManager->displayGamesListViewControllerWithParent(parent);
  ASSERT_EQ(stack->viewControllers().size(), 2u);
  EXPECT_NE(std::dynamic_pointer_cast<VOGamesListViewController>(stack->topViewController()), nullptr);
}

TEST_F(StartUp, ASavedOnePlayerGameGoesStraightBackToItsBoard) {
  registerFakeBoards();
  ResourceManager::initialize();
  auto game = gameManager::instance()->createGameOfType(gameStateModel::kBroken);
  game->gameStatus = gameStateModel::kActive;
  gameManager::instance()->saveGames();
  gameManager::instance()->reset();

  delegate->application_didFinishLaunchingWithOptions(UIApplication::sharedApplication().get(), {});
  auto board = std::dynamic_pointer_cast<FakeBoard>(root());
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->kind, "brokenGameController");
  EXPECT_TRUE(board->launched);
  EXPECT_EQ(g_ResManager->preferencesSelected, 2);
  EXPECT_TRUE(g_ResManager->returnToSavedGame);
  EXPECT_FALSE(delegate->viewController()->isViewLoaded()) << "no intro";
}

TEST_F(StartUp, ANotifiedMatchOpensTheMenuWithItsSpinner) {
  Dictionary options;
  options[Value(UIApplicationLaunchOptionsRemoteNotificationKey)] = Value(Dictionary{{Value("matchid"), Value("M-42")}});
  delegate->application_didFinishLaunchingWithOptions(UIApplication::sharedApplication().get(), options);
  EXPECT_EQ(delegate->matchIdFromRemoteNotifications(), "M-42");
  auto menu = std::dynamic_pointer_cast<mainMenuViewController>(root());
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->scrim(), nullptr);
  EXPECT_EQ(menu->scrim()->superview(), menu->view()) << "the waiting spinner's scrim over the menu";
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted[0].object(), menu) << "posted before it became the root";
}

TEST_F(StartUp, APayloadWithoutAMatchIsNoPayload) {
  Dictionary options;
  options[Value(UIApplicationLaunchOptionsRemoteNotificationKey)] = Value(Dictionary{{Value("aps"), Value("x")}});
  delegate->application_didFinishLaunchingWithOptions(UIApplication::sharedApplication().get(), options);
  EXPECT_FALSE(delegate->matchIdFromRemoteNotifications().has_value());
  EXPECT_NE(std::dynamic_pointer_cast<introView>(delegate->viewController()->view()), nullptr);
}

TEST_F(StartUp, GameStartsPickTheControllerAndUnknownTypesShowTheMainMenu) {
  registerFakeBoards();
  ResourceManager::initialize();
  delegate->setPreferences(3);
  // The signed-in player's turn gets the board; the opponent's, or nobody's, the view-only one.
  GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("G:me", "Me");
  const struct {
    const char* current;
    const char* screen;
  } turns[] = {{"G:me", "multiplayerGameController"},
               {"G:them", "notLocalPlayersTurnGameController"},
               {"", "notLocalPlayersTurnGameController"}};
  for (const auto& t : turns) {
    SCOPED_TRACE(t.current);
    auto game = std::make_shared<gameStateModel>();
    game->currentPlayerID = t.current;
    delegate->gotoGameWithUserInfo({{Value("gameStateModel"), Value(game)}, {Value("matchID"), Value("M-7")}});
    auto board = std::dynamic_pointer_cast<FakeBoard>(root());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->kind, t.screen);
    EXPECT_EQ(board->matchID, "M-7");
    EXPECT_TRUE(board->launched);
  }
  GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");

  g_ResManager->preferencesSelected = 9;
  posted.clear();
  delegate->gotoGameWithUserInfo({});
  EXPECT_NE(std::dynamic_pointer_cast<mainMenuViewController>(root()), nullptr)
      << "a type without a game screen must not leave the window without a root";
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_FALSE(posted[0].isNull());
}

TEST_F(StartUp, AGameStateScreenReplacesTheLastOneAndTheOptionsFlipOverTheRoot) {
  ResourceManager::initialize();
  const ScreenClass* intro = ScreenClass::named("introView");
  delegate->doStateChange(*intro);
  const auto first = delegate->viewController()->view();
  delegate->doStateChange(*intro);
  EXPECT_EQ(first->superview(), nullptr) << "the earlier screen left the window";
  EXPECT_EQ(delegate->viewController()->view()->superview(), window_);
  EXPECT_EQ(posted.back().objectAs<UIViewController>(), delegate->viewController()) << "the placeholder is announced";

  const std::weak_ptr<UIView> second = delegate->viewController()->view();
  delegate->doStateChange(*ScreenClass::named("mainMenuViewController"));
  EXPECT_TRUE(second.expired()) << "the screen the menu replaced left the window and was let go";
  EXPECT_FALSE(delegate->viewController()->isViewLoaded());
  EXPECT_EQ(window_->subviews().back(), root()->view());
  delegate->setPreferences(5);
  delegate->displayOptions(true);
  EXPECT_EQ(delegate->optionsView()->superview(), root()->view());
  delegate->displayOptions(false);
  EXPECT_EQ(delegate->optionsView()->superview(), nullptr);
}

TEST_F(StartUp, InstallationNewsIsMarkedSeenOnceAfterAnUpdate) {
  ResourceManager::initialize();
  const auto defaults = NSUserDefaults::standardUserDefaults();
  g_ResManager->isUpdate = false;
  delegate->displayInstallationNews();
  EXPECT_TRUE(defaults->objectForKey("newsViewedAlready").isNull());
  g_ResManager->isUpdate = true;
  delegate->displayInstallationNews();
  EXPECT_TRUE(defaults->boolForKey("newsViewedAlready"));
}

TEST_F(StartUp, QuittingSavesTheGamesAndTheDefaults) {
  delegate->application_didFinishLaunchingWithOptions(UIApplication::sharedApplication().get(), {});
  auto game = gameManager::instance()->createGameOfType(gameStateModel::kNormal);
  game->gameStatus = gameStateModel::kActive;
  NSUserDefaults::standardUserDefaults()->setBool_forKey(true, "someChoice");
  delegate->applicationWillTerminate(UIApplication::sharedApplication().get());
  NSUserDefaults::resetStandardUserDefaults();  // as a second run finds them
  const auto defaults = NSUserDefaults::standardUserDefaults();
  EXPECT_TRUE(defaults->boolForKey("someChoice"));
  EXPECT_FALSE(defaults->dataForKey("savedGames").value_or(Data{}).empty());
  gameManager::instance()->reset();
  gameManager::instance()->loadGames();
  EXPECT_NE(gameManager::instance()->findGameInProgress(), nullptr);
}

// A fresh profile's start writes the preferences once (when its first screen is up) and the Game
// Center identity once; a quit after play writes the preferences once, however many parts save
// on the way out, and a quit with nothing changed writes nothing. A returning profile's sign-in
// leaves the identity and its second copy as they are.
TEST_F(StartUp, StartsAndQuitsWriteAFileOnlyWhenItChangedAndOnceAtMost) {
  registerFakeBoards();
  const ScopedEnvironment store("VORLIX_GC_STORE", (folder_ / "store.sqlite").c_str());
  const ScopedEnvironment alias("VORLIX_GC_ALIAS", "Tester");
  const std::string preferences = NSUserDefaults::standardUserDefaults()->plistPath();
  const std::string identity = GKLocalPlayer::identityPath();
  const std::string identityCopy = GKIdentityFile::copyPath(identity);
  RenameWatch writes({preferences, identity, identityCopy});
  ASSERT_TRUE(writes.ok());
  const auto application = UIApplication::sharedApplication().get();
  // A start may change a setting or not (a returning profile's start has little to settle).
  constexpr int kAtMostOnce = -1;
  struct Step {
    const char* what;
    std::function<void()> run;
    int preferencesWrites, identityWrites;
  };
  // Its write goes behind the first screen: counted once the writer is done.
  const auto start = [&] {
    startGame();
    BackgroundWriter::drain();
  };
  // What play changes in each part the quit saves: the counters, the games, the player.
  const auto play = [&] {
    g_ResManager->counters.numWordsFormedCum += 3;
    gameManager::instance()->createGameOfType(gameStateModel::kNormal)->gameStatus = gameStateModel::kActive;
    auto stats = std::make_shared<statsModel>();
    stats->gameType = gameStateModel::kNormal;
    stats->score = 420;
    playerManager::instance()->localPlayer()->recordPreviousGameStats(stats);
  };
  // The quit's save, then the last write of what is left, as the game's way out makes them.
  const auto quit = [&] {
    delegate->applicationWillTerminate(application);
    NSUserDefaults::resetStandardUserDefaults();
  };
  const auto newProcess = [&] { endProcess(*delegate); };
  newProcess();
  const Step steps[] = {
      {"a fresh profile's start", start, 1, 1},
      {"its quit after a game", [&] { play(); quit(); }, 1, 0},
      {"a quit again with nothing changed", quit, 0, 0},
      {"a returning profile's start", [&] { newProcess(); start(); }, kAtMostOnce, 0},
      {"its quit after a game", [&] { play(); quit(); }, 1, 0},
  };
  for (const Step& s : steps) {
    s.run();
    const auto counted = writes.take();
    if (s.preferencesWrites == kAtMostOnce)
      EXPECT_LE(counted.at(preferences), 1) << s.what;
    else
      EXPECT_EQ(counted.at(preferences), s.preferencesWrites) << s.what;
    EXPECT_EQ(counted.at(identity), s.identityWrites) << s.what;
    EXPECT_EQ(counted.at(identityCopy), s.identityWrites) << s.what << ": the copy";
  }
  EXPECT_TRUE(GKLocalPlayer::localPlayer()->isAuthenticated()) << "the returning player signed in silently";
  newProcess();
}

// A start that finds a match in play leaves it for the menu and saves the list so: that save,
// however long the player's history, is written behind the first screen (here on a disk whose
// every flush takes a quarter of a second more), and the quit that follows still finds it written.
TEST_F(StartUp, AStartThatLeavesAMatchWritesItsSaveBehindTheFirstScreen) {
  registerFakeBoards();
  ResourceManager::initialize();
  const auto match = gameManager::instance()->createMultiplayerGameWithGameID_andPlayerID("M:1", "G:rival");
  match->gameStatus = gameStateModel::kActive;
  gameManager::instance()->addGame(match);
  gameManager::instance()->saveGames();
  BackgroundWriter::drain();
  endProcess(*delegate);
  NSUserDefaults::resetStandardUserDefaults();
  const std::string preferences = NSUserDefaults::standardUserDefaults()->plistPath();
  RenameWatch writes({preferences});
  ASSERT_TRUE(writes.ok());
  NSData::delaySyncsForTesting(0.25);
  delegate->application_didFinishLaunchingWithOptions(UIApplication::sharedApplication().get(), {});
  // The writes behind sleep in their flushes: had the start waited for its own, it would be done.
  const int writtenBeforeTheFirstScreen = writes.take().at(preferences);
  NSData::delaySyncsForTesting(0);
  ASSERT_NE(std::dynamic_pointer_cast<mainMenuViewController>(root()), nullptr) << "the menu after a match";
  quitProcess();
  EXPECT_EQ(writtenBeforeTheFirstScreen, 0) << "the first screen waited for the preferences' write";
  EXPECT_GE(writes.take().at(preferences), 1) << "the start's save and the quit's";
  endProcess(*delegate);
  gameManager::instance()->loadGames();
  const auto stored = gameManager::instance()->matchWithMatchID("M:1");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->gameStatus, gameStateModel::kTwoPlayerExited) << "the start's save was lost";
}

// Two copies of the game on one profile, which its lock cannot always keep apart (a folder that
// keeps no locks, the previous release beside): both start, one plays (its moves saved as play
// saves them), the other stands at its first screen; whichever quits last, the next start finds
// the game in play, its counters and the player's statistics. The idle copy, forked from the
// player's start, read the profile as it did: a new one, with no games and no statistics yet.
TEST_F(StartUp, AnIdleCopyBesideThePlayingOneLeavesItsGameAndStatisticsWhicheverQuitsLast) {
  registerFakeBoards();
  const ScopedEnvironment store("VORLIX_GC_STORE", (folder_ / "store.sqlite").c_str());
  const ScopedEnvironment alias("VORLIX_GC_ALIAS", "Tester");
  constexpr int kScore = 420, kWords = 7;
  int profile = 0;
  for (const bool idleQuitsLast : {true, false}) {
    SCOPED_TRACE(idleQuitsLast ? "the idle copy quits last" : "the idle copy quits first");
    useNewProfile("profile" + std::to_string(++profile));
    startProcess();
    // Nothing is being written as the copy is made: its locks are free.
    BackgroundWriter::drain();
    int toIdle[2];
    ASSERT_EQ(::pipe(toIdle), 0);
    const pid_t idle = ::fork();
    if (idle == 0) {
      // The idle copy: it quits when told.
      char c = 0;
      if (::read(toIdle[0], &c, 1) != 1) std::_Exit(10);
      quitProcess();
      std::_Exit(0);
    }
    ASSERT_GT(idle, 0);
    // Play: a game begun and moved in; a game of another type ended, filing its statistics
    // with the player.
    playAGame(kScore, kWords);
    auto stats = std::make_shared<statsModel>();
    stats->gameType = gameStateModel::kSandbox;
    stats->score = kScore;
    playerManager::instance()->localPlayer()->recordPreviousGameStats(stats);
    BackgroundWriter::drain();
    if (idleQuitsLast) quitProcess();
    ASSERT_EQ(::write(toIdle[1], "q", 1), 1);
    EXPECT_EQ(testsupport::exitStatusWithin(idle, 60), 0) << "the idle copy quit";
    if (!idleQuitsLast) quitProcess();
    ::close(toIdle[0]);
    ::close(toIdle[1]);

    startAgain();
    EXPECT_EQ(scoreOfTheGameInProgress(), kScore) << "the game in play";
    EXPECT_EQ(g_ResManager->counters.numWordsFormedCum, kWords);
    const auto filed = playerManager::instance()->localPlayer()->getPreviousGameStatsForType(gameStateModel::kSandbox);
    EXPECT_EQ(filed ? filed->score : -1, kScore) << "the player's statistics";
  }
  endProcess(*delegate);
}

// This release playing beside the previous one open at its menu, which read the profile at its
// start and at its quit lays over the file the keys it changed: its list of games as it read it
// (none, archived again as an empty list) and each running total as it read it with its own
// additions, where they differ from what it last read; this release's marks and copies stay as
// the file has them. Whichever quits last, the next start finds the game in play and both
// copies' additions to each total; when this copy quits last, the file it leaves holds them.
TEST_F(StartUp, BesideThePreviousReleaseTheGameInPlayAndBothCopiesAdditionsStayWhicheverQuitsLast) {
  registerFakeBoards();
  const ScopedEnvironment store("VORLIX_GC_STORE", (folder_ / "store.sqlite").c_str());
  const ScopedEnvironment alias("VORLIX_GC_ALIAS", "Tester");
  constexpr int kScore = 420, kHere = 10;
  const struct {
    const char* what;
    int before;         // the total an earlier run of this release left
    int there;          // what the previous release adds to it
    bool readsAgain;    // it saves at its menu after this copy's play, taking in the file
  } rows[] = {
      {"it welds, on a total of 100", 100, 5, false},
      {"it stands idle on a fresh profile", 0, 0, false},
      {"it stands idle and takes in this copy's play", 100, 0, true},
      {"it welds on a fresh profile and takes in this copy's play", 0, 5, true},
  };
  int profile = 0;
  for (const auto& row : rows) {
    for (const bool thisQuitsLast : {false, true}) {
      SCOPED_TRACE(std::string(row.what) + (thisQuitsLast ? ", this copy quits last" : ", it quits last"));
      useNewProfile("beside" + std::to_string(++profile));
      // An earlier run of this release leaves a total.
      startProcess();
      g_ResManager->counters.numWordsFormedCum += row.before;
      quitProcess();

      startAgain();
      PreviousRelease previous;
      previous.start();
      playAGame(kScore, kHere);
      BackgroundWriter::drain();
      if (row.readsAgain) previous.synchronize();
      previous.addToCounter("numWordsFormedCum", row.there);
      const int total = row.before + kHere + row.there;
      if (thisQuitsLast) {
        previous.quit();
        quitProcess();
        const Value file =
            PropertyListFile::dictionaryWithContentsOfFile(NSUserDefaults::standardUserDefaults()->plistPath());
        EXPECT_EQ(file["numWordsFormedCum"].integerValue(), total) << "the file this copy left";
        const Value games =
            NSKeyedUnarchiver::unarchiveObjectWithData(file["savedGames"].isData() ? file["savedGames"].data() : Data{});
        EXPECT_EQ(games.isArray() ? games.array().size() : 0u, 1u) << "the file this copy left";
      } else {
        quitProcess();
        previous.quit();
      }

      for (const char* when : {"at the next start", "at the start after"}) {
        SCOPED_TRACE(when);
        startAgain();
        EXPECT_EQ(scoreOfTheGameInProgress(), kScore) << "the game in play";
        EXPECT_EQ(g_ResManager->counters.numWordsFormedCum, total);
        quitProcess();
      }
    }
  }
  endProcess(*delegate);
}

// A fresh profile's start through the Mac shell, on a real window of SDL's off-screen display,
// writes the preferences once: the window's switch into full screen goes with the first
// screen's write, whether the window answers after the first screen is set up (a start without
// the intro) or before (the intro's launch pause); the quit writes at most once more.
TEST_F(StartUp, AFreshStartThroughTheShellWritesThePreferencesOnce) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no off-screen display: " << SDL_GetError();
  const ScopedEnvironment store("VORLIX_GC_STORE", (folder_ / "store.sqlite").c_str());
  const ScopedEnvironment alias("VORLIX_GC_ALIAS", "Tester");
  const struct {
    const char* what;
    const char* fastStart;
  } starts[] = {{"the first screen at once", "1"}, {"the first screen after the launch pause", nullptr}};
  for (const auto& start : starts) {
    SCOPED_TRACE(start.what);
    const ScopedEnvironment fast("VORLIX_FAST_START", start.fastStart);
    std::filesystem::remove_all(container() / "Library");
    NSUserDefaults::resetStandardUserDefaults();
    const std::string preferences = NSUserDefaults::standardUserDefaults()->plistPath();
    RenameWatch writes({preferences});
    ASSERT_TRUE(writes.ok());
    auto window = NSWindow::create(CGRectMake(0, 0, 1440, 810), NSTitledWindowMask | NSClosableWindowMask, "Vorlix");
    auto host = std::make_shared<UIKitView>(1440, 810);
    window->setContentView(host);
    auto shell = std::make_shared<AppDelegate>();
    shell->setWindow(window);
    shell->setUiKitView(host);
    shell->applicationDidFinishLaunching(nullptr);
    advance(AppDelegate::kLaunchDelay + 1);
    settleGameCenter();
    ASSERT_FALSE(shell->isStartup()) << "the window entered full screen";
    ASSERT_NE(shell->uiKitAppDelegate()->viewController(), nullptr) << "the first screen is up";
    BackgroundWriter::drain();
    EXPECT_EQ(writes.take().at(preferences), 1) << "the start, written behind its first screen";
    shell->uiKitAppDelegate()->applicationWillTerminate(UIApplication::sharedApplication().get());
    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_LE(writes.take().at(preferences), 1) << "the quit";
    // The next start opens full screen: the mode is in the file, or left unset as on a fresh
    // profile (a first start clears what it finds before its first screen).
    const Value mode = NSUserDefaults::standardUserDefaults()->objectForKey("FullScreen");
    EXPECT_TRUE(mode.isNull() || mode.boolValue()) << "as the next start finds it";
    endProcess(*shell->uiKitAppDelegate());
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(MacShellScaling, FullScreenAndWindowedFramesAndScales) {
  struct Case {
    CGRect screen;
    bool fullScreen;
    CGRect frame;
    float scale;
  };
  const Case cases[] = {
      {CGRectMake(0, 0, 1920, 1080), true, CGRectMake(0, 0, 1920, 1080), 1.3333334f},
      // 16:10 and 4:3: the surface takes the width, whole, with bars above and below; no side is
      // cut off.
      {CGRectMake(0, 0, 1440, 900), true, CGRectMake(0, 45, 1440, 810), 1.0f},
      {CGRectMake(0, 0, 1280, 800), true, CGRectMake(0, 40, 1280, 720), 0.8888889f},
      {CGRectMake(0, 0, 1280, 1024), true, CGRectMake(0, 152, 1280, 720), 0.8888889f},
      {CGRectMake(0, 0, 1024, 768), true, CGRectMake(0, 96, 1024, 576), 0.71111113f},
      // Wider than 16:9: the surface takes the height, with bars at the sides.
      {CGRectMake(0, 0, 2560, 1080), true, CGRectMake(320, 0, 1920, 1080), 1.3333334f},
      {CGRectMake(0, 0, 1440, 900), false, CGRectMake(0, 0, 1224, 1224 / 1.7777777910232544), 0.85f},
      {CGRectMake(1920, 0, 1440, 900), false, CGRectMake(0, 0, 1224, 1224 / 1.7777777910232544), 0.85f},
      {CGRectZero, true, CGRectZero, 0.0f},
      {CGRectZero, false, CGRectZero, 0.0f},
  };
  for (const Case& c : cases) {
    const AppDelegate::Scaling s =
        c.fullScreen ? AppDelegate::fullScreenScalingFor(c.screen) : AppDelegate::windowedScalingFor(c.screen);
    EXPECT_EQ(s.frame, c.frame) << c.screen.size.width << "x" << c.screen.size.height << (c.fullScreen ? " full" : "");
    EXPECT_EQ(s.scale, c.scale);
  }
  EXPECT_LT(AppDelegate::windowedScalingFor(CGRectMake(0, 0, 1440, 900)).frame.size.height, 688.5);
}

TEST(MacShellSystemVersion, VersionQuestions) {
  struct Case {
    std::uint64_t major, minor;
    bool snowLeopard, lion, lionOrGreater, mountainLion, mountainLionOrGreater;
  };
  const Case cases[] = {{10, 6, true, false, false, false, false},
                        {10, 7, false, true, true, false, false},
                        {10, 8, false, false, true, true, true},
                        {10, 9, false, false, true, false, true},
                        {11, 8, false, false, false, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(NSApplicationSystemVersion::isSnowLeaopard(c.major, c.minor), c.snowLeopard);
    EXPECT_EQ(NSApplicationSystemVersion::isLion(c.major, c.minor), c.lion);
    EXPECT_EQ(NSApplicationSystemVersion::isLionOrGreater(c.major, c.minor), c.lionOrGreater);
    EXPECT_EQ(NSApplicationSystemVersion::isMountainLion(c.major, c.minor), c.mountainLion);
    EXPECT_EQ(NSApplicationSystemVersion::isMountainLionOrGreater(c.major, c.minor), c.mountainLionOrGreater);
  }
  std::uint64_t major = 0, minor = 0, bugFix = 1;
  NSApplicationSystemVersion::getSystemVersionMajor_minor_bugFix(&major, &minor, &bugFix);
  EXPECT_EQ(major, 10u);
  EXPECT_EQ(minor, 8u);
  EXPECT_EQ(bugFix, 0u);
  NSApplicationSystemVersion::getSystemVersionMajor_minor_bugFix(nullptr, nullptr, nullptr);
  EXPECT_TRUE(NSApplicationSystemVersion::isMountainLion());
}

// An alert stands at the game's scale: on a screen 3840 by 2160 the quit question takes the
// same share of the game's surface as on one 1440 by 900, and its buttons answer where they
// are drawn.
TEST_F(StartUp, AnAlertKeepsItsShareOfTheGameOnEveryScreen) {
  const auto shareOfSurface = [&](CGRect screen) {
    window_->setFrame(screen);
    const Ref<UIViewController> menu = UIViewController::create();
    window_->setRootViewController(menu);
    const AppDelegate::Scaling surface = AppDelegate::fullScreenScalingFor(screen);
    ViewUtils::applyScale_toView(surface.scale, *menu->view());
    menu->view()->setFrame(surface.frame);
    QuitAlert::show();
    const Ref<UIAlertView> alert = UIAlertView::frontmostAlert();
    EXPECT_NE(alert, nullptr);
    if (!alert || alert->subviews().empty()) return CGSizeZero;
    const Ref<UIView> panel = alert->subviews().front();
    const CGRect drawn = panel->convertRect_toView(panel->bounds(), nullptr);
    // Cancel, the first button, takes a click at the middle of where it is drawn.
    Ref<UIView> cancel;
    for (const auto& v : panel->subviews())
      if (std::dynamic_pointer_cast<UIButton>(v) && v->tag() == 0) cancel = v;
    EXPECT_NE(cancel, nullptr);
    if (!cancel) return CGSizeZero;
    const CGRect button = cancel->convertRect_toView(cancel->bounds(), nullptr);
    const Ref<UIView> hit = window_->hitTest_withEvent(CGPointMake(CGRectGetMidX(button), CGRectGetMidY(button)), nullptr);
    EXPECT_TRUE(hit && hit->isDescendantOfView(cancel.get())) << "at " << screen.size.width;
    alert->dismissWithClickedButtonIndex(0);
    return CGSizeMake(drawn.size.width / surface.frame.size.width, drawn.size.height / surface.frame.size.height);
  };
  const CGSize at1440 = shareOfSurface(CGRectMake(0, 0, 1440, 900));
  const CGSize at3840 = shareOfSurface(CGRectMake(0, 0, 3840, 2160));
  ASSERT_GT(at1440.width, 0);
  ASSERT_GT(at1440.height, 0);
  EXPECT_NEAR(at3840.width / at1440.width, 1.0, 0.05);
  EXPECT_NEAR(at3840.height / at1440.height, 1.0, 0.05);
}

TEST_F(StartUp, TheMenuCommandsReachOnlyABoard) {
  auto shell = std::make_shared<AppDelegate>();
  window_->setRootViewController(mainMenuViewController::create());
  EXPECT_FALSE(shell->mainMenuEnabled());
  shell->doMainMenu(nullptr);  // nothing to do
  EXPECT_TRUE(shell->fullScreenEnabled());
}

// The shell on a real window of SDL's off-screen display: the first start enters full screen,
// leaving it is recorded and sizes the window, a start with "FullScreen" NO opens windowed at
// once, every screen named by a state change takes the scale and frame, and the sound is muted
// while the game is inactive.
TEST_F(StartUp, TheMacShellFollowsTheRecordedModeAndScalesEachScreen) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no off-screen display: " << SDL_GetError();
  SDL_Rect bounds;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  const CGRect screen = CGRectMake(0, 0, bounds.w, bounds.h);
  const auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setInteger_forKey(1, "muteSoundEffects");
  auto start = [&](Ref<NSWindow>& window, Ref<AppDelegate>& shell) {
    window = NSWindow::create(CGRectMake(0, 0, 1440, 810), NSTitledWindowMask | NSClosableWindowMask, "Vorlix");
    auto host = std::make_shared<UIKitView>(1440, 810);
    window->setContentView(host);
    shell = std::make_shared<AppDelegate>();
    shell->setWindow(window);
    shell->setUiKitView(host);
    shell->applicationDidFinishLaunching(nullptr);
  };
  auto expectScaled = [](const Ref<UIView>& view, const AppDelegate::Scaling& s) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform().a, s.scale);
    EXPECT_EQ(view->transform().d, s.scale);
    EXPECT_NEAR(view->frame().origin.x, s.frame.origin.x, 1e-3);
    EXPECT_NEAR(view->frame().size.width, s.frame.size.width, 1e-3);
    EXPECT_NEAR(view->frame().size.height, s.frame.size.height, 1e-3);
  };

  Ref<NSWindow> window;
  Ref<AppDelegate> shell;
  start(window, shell);  // "FullScreen" absent: full screen
  EXPECT_TRUE(shell->isStartup()) << "until the window has entered full screen";
  advance(0);
  EXPECT_FALSE(shell->isStartup());
  EXPECT_TRUE(defaults->boolForKey("FullScreen"));
  const AppDelegate::Scaling full = AppDelegate::fullScreenScalingFor(screen);
  EXPECT_EQ(shell->viewFrame(), full.frame);
  EXPECT_EQ(shell->viewScale(), full.scale);
  expectScaled(shell->currentView(), full);
  EXPECT_EQ(window->frame(), screen) << "the window covers the screen";
  auto menu = UIViewController::create();
  NSNotificationCenter::defaultCenter().postNotificationName_object(kStateChangeNotification, Value(menu));
  expectScaled(menu->view(), full);

  window->toggleFullScreen(nullptr);  // the player leaves full screen
  advance(0);
  EXPECT_FALSE(defaults->boolForKey("FullScreen"));
  const AppDelegate::Scaling windowed = AppDelegate::windowedScalingFor(screen);
  expectScaled(menu->view(), windowed);
  EXPECT_EQ(window->frame().size, CGSizeMake(static_cast<int>(windowed.frame.size.width),
                                             static_cast<int>(windowed.frame.size.height + ViewUtils::titleBarHeight())));

  // Inactive: muted; active again: back to what it was (first from "muteSoundEffects").
  const auto sound = SoundFacade::sharedEngine();
  sound->setMute(false);
  shell->applicationWillBecomeActive(nullptr);
  EXPECT_TRUE(sound->mute());
  sound->setMute(false);
  shell->applicationWillResignActive(nullptr);
  EXPECT_TRUE(sound->mute());
  shell->applicationWillBecomeActive(nullptr);
  EXPECT_FALSE(sound->mute());

  shell.reset();
  window.reset();
  start(window, shell);  // "FullScreen" NO: windowed at once
  EXPECT_FALSE(shell->isStartup());
  EXPECT_FALSE(defaults->boolForKey("FullScreen"));
  EXPECT_EQ(shell->viewFrame(), windowed.frame);
  shell.reset();
  window.reset();

  // A full-screen switch that fails at launch: updates come back on and the game goes windowed.
  defaults->setBool_forKey(true, "FullScreen");
  start(window, shell);
  ASSERT_FALSE(NSScreenUpdatesEnabled()) << "updates stop for the switch";
  shell->windowDidFailToEnterFullScreen(window.get());
  EXPECT_TRUE(NSScreenUpdatesEnabled());
  EXPECT_FALSE(shell->isStartup());
  EXPECT_EQ(shell->viewFrame(), windowed.frame);
  advance(0);  // the switch's own answer, if any, comes after and finds the launch done
  EXPECT_TRUE(NSScreenUpdatesEnabled());
  shell.reset();
  window.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
