/*
 * Puts a recording game and recording services behind the real dialog layouts, so that a test can
 * open a screen, act on its dialog and read back the commands as strings. SetUp installs the
 * layouts, the game and the services in turn; open() then shows a screen through the manager and
 * hands back the dialog in that screen's placement. What the dialogs send ends up in two separate
 * lists, one on the game and one on the services, each in order of arrival.
 */
#pragma once
// The screens with the game's own layouts over a recording game: the board commands, the
// two-player controller's side and the neighbours the buttons open (social networks, Game
// Center) are fakes that write down what reaches them.
#include "DialogTestFixture.h"
#include "dialogs/DialogServices.h"
#include "layouts/DialogLayoutHost.h"
#include "model/gameStateModel.h"
#include "model/statsModel.h"
#include "dialogs/TwoPlayerController.h"

namespace dialogtest {
// The board commands the dialogs send, recorded.
class RecordingGame : public StandInGame {
 public:
  void doPLAY_newGame() override { calls.push_back(restartingNewGame ? "newGame restart" : "newGame"); }
  void doPLAY_newGame_restart() override {
    // Set before the call below, so a restart leaves the single entry "newGame restart" rather
    // than "newGame".
    restartingNewGame = true;
    doPLAY_newGame();
  }
  void doPLAY_continueGame() override { calls.push_back("continue"); }
  void doQuit() override { calls.push_back("doQuit"); }
  void quitGame(const std::string& menuCommand) override { calls.push_back("quitGame " + menuCommand); }
  std::string socialTweetString() override { return "my tweet"; }
  std::string socialFeedString() override { return "my feed"; }
  std::vector<std::string> calls;
};

// The two-player controller's side the dialogs read.
class FakeTwoPlayerGame : public RecordingGame, public TwoPlayerController {
 public:
  int numWordsFormedThisGame() const override { return words; }
  bool pulledAhead() const override { return ahead; }
  void onEndGamePanelDidOpen() override {}
  void regulatePowerups(Value&) override {}
  int words = 0;
  bool ahead = false;
};

class RecordingServices : public DialogServices {
 public:
  void tweet(const std::string& text) override { calls.push_back("tweet " + text); }
  void publishFeed(const std::string& text) override { calls.push_back("feed " + text); }
  void showAchievements() override { calls.push_back("achievements"); }
  void showLeaderboard() override { calls.push_back("leaderboard"); }
  std::vector<std::string> calls;
};

class Screens : public DialogTest {
 protected:
  void SetUp() override {
    // The base goes first: useGame needs the window and the manager.
    DialogTest::SetUp();
    layouts::installDialogLayouts();
    useGame(RecordingGame::make<RecordingGame>());
    services = std::make_shared<RecordingServices>();
    DialogServices::install(services);
  }
  void TearDown() override {
    // The services are installed on the class, not on this fixture, so they are withdrawn here
    // rather than left to the next test.
    DialogServices::install(nullptr);
    DialogTest::TearDown();
  }
  template <class Game>
  void useGame(const Ref<Game>& g) {
    // The model and both players' stats are in place before the window and the manager get the
    // game. A test may call this again with another kind of game, such as FakeTwoPlayerGame;
    // `recording` and `game` then both point to the new one.
    g->gsm = gameStateModel::create();
    g->gsm->currentPlayerStats = std::make_shared<statsModel>();
    g->gsm->remotePlayerStats = std::make_shared<statsModel>();
    recording = g;
    game = g;
    window_->setRootViewController(g);
    manager->registerGame(g);
  }
  // Opens the screen with params, not sliding, and answers its dialog.
  Ref<dialog> open(unsigned screen, Value p = Value(), const Ref<NSObject>& closeDelegate = nullptr) {
    freshManagerFor(screen);
    const bool accepted = closeDelegate ? manager->showScreen_withParams_onOpen_onClose_animate_closeDelegate(
                                              screen, std::move(p), nullptr, nullptr, false, closeDelegate)
                                        : manager->showScreen_withParams_onOpen_onClose_animate(
                                              screen, std::move(p), nullptr, nullptr, false);
    // A refused screen fails the test but does not stop it, and a screen with no row gives null,
    // so callers should check the result before using it.
    EXPECT_TRUE(accepted) << screen;
    const DialogScreenRow* row = dialogScreenRow(screen);
    return row ? manager->currentDialog(row->placement) : nullptr;
  }
  Ref<RecordingGame> recording;
  std::shared_ptr<RecordingServices> services;
};
}  // namespace dialogtest
