#pragma once
// A board test's world: a fresh game folder, the built bundle, a manual clock, one seeded
// source of chance, and a settings object with the built-in normal-game rules at level 1, a
// small dictionary, and no special tiles unless a test asks for them.
#include <string>
#include <vector>

#include "../SubmissionTrail.h"
#include "../shell/ShellTestFixture.h"
#include "RandomSource.h"
#include "UIWindow.h"
#include "board/gameViewController.h"
#include "dialogs/dialogManager.h"
#include "model/gameManager.h"
#include "model/shapeBlock.h"
#include "economy/gigawattManager.h"
#include "gamecenter/GameCenterManager.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "model/statsModel.h"
#include "sound/SoundFacade.h"

class BoardTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A small clock reading: the image views' frame animations schedule their ticks from it.
    clock_->set(1000);
    RandomSource::seed(7);
    g_ResManager = std::make_shared<ResourceManager>();
    gameManager::instance()->reset();
    dialogManager::resetInstanceForTesting();
    // Board screens register with the shared dialog manager, as start-up wires them.
    dialogManager::installAsBoardDialogs();
    // Reports reach a manager only once start-up has made one.
    GameCenterManager::initialize();
    useGameType(5);
    addWords("stone stones tone ones cats coat coats star stars rate rates vorlix able table tables");
  }
  void TearDown() override {
    if (screen) screen->cleanUp();
    screen.reset();
    ResourceManager::end();
    GameCenterManager::end();
    gigawattManager::end();
    dialogManager::resetInstanceForTesting();
    gameManager::instance()->reset();
    ShellTest::TearDown();
  }

  // A screen over a new game of the selected type, without its views.
  Ref<gameViewController> makeScreen() {
    screen = std::make_shared<gameViewController>();
    auto game = gameStateModel::create();
    game->preferencesSelected = rules().preferencesSelected;
    game->currentPlayerStats = std::make_shared<statsModel>();
    game->currentPlayerStats->gameType = game->preferencesSelected;
    screen->gsm = game;
    return screen;
  }
  // The whole screen in the window over a new game of the type, as the shell starts it.
  void openScreen(int type) {
    useGameType(type);
    screen = std::make_shared<gameViewController>();
    screen->init();
    window_->setRootViewController(screen);
    screen->view();
    screen->setDefaults();
    screen->loadBoard(gameManager::instance()->createGameOfType(type));
  }
  // Lays letters on the board row by row: '.' is an empty cell or an unstamped blank.
  void plant(const std::vector<std::string>& rows) {
    gameStateModel& g = *screen->gsm;
    for (int r = 0; r < gameStateModel::kRows; ++r)
      for (int c = 0; c < gameStateModel::kCols; ++c) {
        const char ch = r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size()) ? rows[r][c] : '.';
        const char letter = ch == '.' ? ' ' : ch;
        g.setLetterAtRow_andCol_toValue(r, c, letter);
        const auto tile = g.getPieceAtRow_andCol(r, c);
        tile->xPos = c;
        tile->yPos = r;
        tile->setLetter(letter);
      }
  }
  // The whole screen of a given screen class (a game type's controller) over a new game.
  template <class Screen>
  Ref<Screen> openScreenOf(int type) {
    useGameType(type);
    auto made = Screen::create();
    showOverNewGame(made, type);
    return made;
  }
  // Makes `shown` the window's screen, over a new game of the type.
  void showOverNewGame(const Ref<gameViewController>& shown, int type) {
    screen = shown;
    window_->setRootViewController(screen);
    screen->view();
    screen->setDefaults();
    screen->loadBoard(gameManager::instance()->createGameOfType(type));
  }
  // From now on the numbers of the dialogs asked for are kept in `requests`.
  void recordDialogRequests() {
    dialogManager::instance()->setRequestRecorder(
        [this](const dialogManager::Request& r) { requests.push_back(static_cast<int>(r.screen)); });
  }
  std::vector<int> requests;
  Ref<shapeBlock> tileAt(int row, int col) const { return screen->gsm->getPieceAtRow_andCol(row, col); }
  // A letter of the tier at the current level.
  static char letterOfTier(int tier, int skip = 0) {
    for (int i = 0; i < 26; ++i)
      if (level().letterScores()[i] == tier && skip-- == 0) return static_cast<char>('a' + i);
    return 0;
  }
  std::vector<std::string> achievements() const { return trail.achievements; }

  Ref<gameViewController> screen;
  SubmissionTrail trail;

  static ResourceManager& rules() { return *g_ResManager; }
  static LevelState& level() { return g_ResManager->level; }

  // The built-in rules of the game type at its first level, with special tiles switched off.
  static void useGameType(int type) {
    rules().preferencesSelected = type;
    rules().loadState();
    rules().setCurLevel(0);
    noSpecialTiles();
  }
  static void noSpecialTiles() {
    LevelState& l = level();
    l.percentDoubleWord = l.percentTripleWord = l.percentQuadrupleWord = 0;
    l.anchorTileInterval = l.superAnchorTileInterval = l.toxicTileInterval = 0;
  }
  static void addWords(const std::string& words) {
    std::string text = words;
    for (char& c : text)
      if (c == ' ') c = '\n';
    rules().dictTrie.addWordsFromText(text);
  }
};
