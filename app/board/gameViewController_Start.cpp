// Game start: the per-game set-up of the screen, new, resumed and restarted games, restoring a
// saved game into tile views, dealing a new board without ready-made words, the broken-tile
// challenge's layouts, and the 1/30-second timer that moves falling tiles.
#include <algorithm>

#include "board/BoardSize.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "NSStringFormat.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIButton.h"
#include "UIScrollView.h"
#include "board/BoardServices.h"
#include "board/BrokenChallengeLayouts.h"
#include "board/SwapKind.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "board/wordFoundView.h"
#include "board/BoardDialogs.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "common/numberController.h"
#include "common/radialGuageController.h"
#include "common/titleLights.h"
#include "sound/SoundFacade.h"
#include "board/DialogNumbers.h"
#include "board/Unveiling.h"

namespace {
using namespace dialognumber;

using board::kCols;
using board::kRows;
// This is how long resumingGame stays true after a saved game is loaded: doUse starts the wait and
// doUseFinished ends it.
constexpr double kResumeSeconds = 1.0;
// A letter with this score is drawn again when it lies in a cell that the broken-tile challenge is
// about to break.
constexpr int kTopTier = 4;
// A board with words in it is dealt again; a few deals suffice with the bundle's word list.
constexpr int kMaximumDeals = 1000;

}  // namespace

// The defaults come first because gameIntro may set resumingGame and show resumeMsgView, and
// setDefaults clears the one and hides the other.
void gameViewController::launchGame() {
  setDefaults();
  gameIntro();
}

// Puts the screen back to its state before a game. It reads the game type but never gsm, so it can
// run before loadBoard has set a game.
void gameViewController::setDefaults() {
  const int type = board::gameType();
  const bool normal = type == gameStateModel::kNormal;
  loadEnableDisplayState();
  // A normal game starts with the first kSpecialSwapFlags flags cleared and stored again; the
  // flags after them keep the values just loaded.
  if (normal) {
    std::fill_n(enableDisplay.begin(), unveiling::kSpecialSwapFlags, 0);
    updateEnableDisplayState();
  }
  if (gigawattLabel) {
    gigawattLabel->setText(NSString::stringWithFormat("%i", gigawattManager::instance()->numWatts()));
    gigawattLabel->setAlpha(normal ? 1.0 : 0.5);
  }
  g_ResManager->startAtLevel = 1;
  restartingNewGame = false;
  registerWithDialogs();
  // Removing this object first keeps a second launch from registering the handler twice, which
  // would run wattsChanged twice for one notification. The handler holds a bare this, so the
  // registration must not outlast the controller.
  NSNotificationCenter::defaultCenter().removeObserver(static_cast<NSObject*>(this));
  NSNotificationCenter::defaultCenter().addObserver(
      static_cast<NSObject*>(this), [this](const NSNotification&) { wattsChanged(); }, "wattsChanged");
  if (!g_ResManager->isOlderDevice) {
    auto engine = SoundFacade::sharedEngine();
    // A handle of 0 means that the loop has not been started. Testing it keeps a relaunch from
    // laying a second copy over the one already playing.
    for (auto [field, sound] : {std::pair{&bgLoopAmbient1, "ambient1.caf"}, std::pair{&bgLoopAmbient2, "ambient2.caf"}})
      if (*field == 0)
        *field = engine->playEffect_pitch_pan_gain_loop_groupId(sound, 1.0f, 0.0f, 1.0f, true,
                                                                SoundFacade::kAmbientGroup);
  }
  bgLoopAnchor = bgLoopBroken = bgLoopLowSwaps = bgLoopToxic1 = bgLoopToxic2 = bgLoopGigawatt = 0;
  if (scoreDisplay) scoreDisplay->useSound = true;
  for (const auto& counter : {swapDisplay, groupSwapDisplay, jumpSwapDisplay, reverseSwapDisplay, levelDisplay,
                              numWordsNextDisplay})
    if (counter) counter->useSound = false;
  resumingGame = false;
  if (resumeMsgView) resumeMsgView->setHidden(true);
  if (specialSwapHintImage) specialSwapHintImage->setHidden(true);
  usedSwapSinceLastScan = executingApocalypse = false;
  if (wordCountCoverup) wordCountCoverup->setHidden(normal);
  for (const auto& plate : {infinitySwapCoverup, infinityReverseSwapCoverup, infinityGroupSwapCoverup,
                            infinityJumpSwapCoverup, infinityLevelCoverup})
    if (plate) plate->setHidden(type != gameStateModel::kSandbox);
  if (apocalypseSwapButton) apocalypseSwapButton->setHidden(type == gameStateModel::kBroken);
  // No refill is offered before a game is loaded.
  for (const auto& button : {instantSwapRefillButton, instantSpecialSwapRefillButton})
    if (button) button->setHidden(true);
  // Zero means that there is nothing to undo: doUndo offers an undo for values above zero, and
  // executeUndo returns at once for the rest.
  prevMoveType = 0;
  firstSelection = prevFirstSelection = prevSecondSelection = holdParam_firstSelection = holdParam_secondSelection =
      nullptr;
  prevSelectedList.clear();
  isUndoing = false;
  lowSwapThreshold = type == gameStateModel::kBroken ? 2 : 5;
}

// shared_from_this needs a controller that a shared pointer already owns, so this cannot be called
// from the constructor. The dialogs object is fetched once and then kept.
void gameViewController::registerWithDialogs() {
  if (!dialogMan) dialogMan = BoardDialogs::shared();
  if (dialogMan) dialogMan->registerGame(std::static_pointer_cast<gameViewController>(shared_from_this()));
}

// Picks one of three ways in. A pending return to a saved game resumes at once, a type other than
// normal with no current game starts a new one without asking, and the rest get the start panel,
// which is told whether there is a game to continue.
void gameViewController::gameIntro() {
  const int type = board::gameType();
  const auto current = gameManager::instance()->getCurrentGameOfType_withMatchID(type, "");
  if (g_ResManager->returnToSavedGame) {
    // The request is used up here, so the next launch chooses its way in afresh.
    g_ResManager->returnToSavedGame = false;
    resumingGame = true;
    if (resumeMsgView) resumeMsgView->setHidden(false);
    doUse();
    return;
  }
  if (type != gameStateModel::kNormal && !current) {
    // The new game's own panels count themselves in and out of the open dialogs.
    doPLAY_newGame();
    return;
  }
  Dictionary params;
  params["foundGameData"] = Value(current != nullptr);
  showDialog(kStartPanel, Value(std::move(params)));
  board::playSound("panelDownLand.caf");
}

void gameViewController::doPLAY_newGame() {
  for (const auto& lights : {vegasLights, vegasLights_2P})
    if (lights) lights->stop();
  // The old game is ended before newGame creates the next, because loadBoard finds its game by
  // type and an empty match ID alone.
  gameManager::instance()->endCurrentGameOfType_matchID(board::gameType(), "");
  newGame();
}

Value gameViewController::newGameParameters() const {
  const gameStateModel& g = *gsm;
  Dictionary params;
  // The panel gets the level before the current one: a game at meta level 1 sends 0. The
  // controller must already have a game, since gsm is dereferenced without a test.
  params["curLevel"] = Value(g.numMetaLevel - 1);
  params["newBoardBonus"] = Value(0);
  // A new game has nothing earned yet: the counts before and after are the same.
  for (const SwapKind& kind : swapkinds::kAll) {
    params[kind.countKey] = Value(g.*kind.count);
    params[kind.newCountKey] = Value(g.*kind.count);
  }
  return Value(std::move(params));
}

void gameViewController::doPLAY_newGame_restart() {
  // The flag is set before the call because doPLAY_newGame goes straight through to beginNewLevel.
  // It stays set until setDefaults clears it.
  restartingNewGame = true;
  doPLAY_newGame();
}

void gameViewController::doPLAY_continueGame() {
  resumingGame = true;
  doUse();
}

void gameViewController::openTutorial(int screen) {
  // The Mac opens tutorials without their slide.
  showDialog(screen, Value(), {}, {}, false);
  const bool sandboxOpen = g_ResManager->bonusModeEnabled[ResourceManager::kSandboxMode];
  // Opening a tutorial also turns sandbox mode on. The call is left out when the mode is already
  // on and the game is not a normal one; in a normal game it is made each time.
  if (!(board::gameType() != gameStateModel::kNormal && sandboxOpen))
    g_ResManager->enableBonusMode(ResourceManager::kSandboxMode);
}

void gameViewController::launchTutorial() { openTutorial(kTutorialGuide); }

void gameViewController::launchTutorialInGame() {
  if (takesCommands()) openTutorial(kTutorialGuideInGame);
}

// The order matters: loadBoard looks up the game just created and points gsm at it, and refreshUI
// reads through gsm.
void gameViewController::newGame() {
  gameManager::instance()->createGameOfType(board::gameType());
  loadBoard();
  beginNewLevel(true);
  refreshUI();
}

// Resumes the current game. The tiles are collapsed at once, while the resuming state lasts one
// second longer. The returned status is the one the game had before loadBoard made it active.
int gameViewController::doUse() {
  const int status = loadBoard();
  collapseTiles();
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  // The closure owns a reference to the controller, so the controller lives at least until the
  // delay has run out.
  board::after(self, kResumeSeconds, [self] { self->doUseFinished(); });
  refreshUI();
  return status;
}

void gameViewController::doUseFinished() {
  if (resumeMsgView) resumeMsgView->setHidden(true);
  resumingGame = false;
  updateSpecialSwapGauges();
}

int gameViewController::loadBoard() {
  return loadBoard(gameManager::instance()->getCurrentGameOfType_withMatchID(board::gameType(), ""));
}

// Makes the given game the one on screen, rebuilds the tube of found words, and deals letters if
// the game is new or between levels. A null game returns kNew after the lights, buttons and flags
// are reset, and leaves gsm as it was.
int gameViewController::loadBoard(const Ref<gameStateModel>& game) {
  for (const auto& light : {lowSwapLight, lowReverseSwapLight, lowGroupSwapLight, lowJumpSwapLight})
    if (light) light->setHidden(true);
  for (const auto& button : {instantSwapRefillButton, instantSpecialSwapRefillButton})
    if (button) button->setHidden(true);
  // Clearing cleanedUp lets late callbacks work again: stoppedSwap and endApocalypse return at
  // once while it is set.
  busy = lowOnSwaps = hasMadeDiagonalSwap = processingTouch = tilesFalling = cleanedUp = false;
  numCascade = maxMatchCount = 0;
  if (!game) return gameStateModel::kNew;
  // The observers come off while gsm still names the old game and go on once it names the new one.
  // In another order they would be taken from or added to the wrong game.
  removeKVO();
  gsm = game;
  gameManager::instance()->setGameInProgress(game);
  addKVO();
  g_ResManager->setCurLevel(game->curLevel);
  if (board)
    for (const auto& tile : game->pieceList) board->addSubview(tile);
  const PreferenceSet& rules = g_ResManager->tuning;
  if (swapGaugeDial) swapGaugeDial->resetDial(static_cast<float>(rules.swapBonusThreshhold));
  if (specialSwapGaugeDial) specialSwapGaugeDial->resetDial(static_cast<float>(rules.reverseSwapThreshhold));
  for (const auto& counter : {swapDisplay, groupSwapDisplay, reverseSwapDisplay, jumpSwapDisplay})
    if (counter) counter->reset();

  clearWordTube();
  // An empty list gets one dead-space entry, so the loop below makes at least one placard.
  if (game->foundList.empty()) game->foundList.insert(game->foundList.begin(), wordFoundView::initWithDeadSpace()->entry());
  // The found list is newest first; the tube shows the oldest at its left.
  for (auto it = game->foundList.rbegin(); it != game->foundList.rend(); ++it) {
    auto placard = wordFoundView::initWithEntry(**it);
    placard->updateColor();
    if (scrollView) scrollView->addSubview(placard);
    tubePlacards.push_back(placard);
    updateFoundWordDisplay();
  }
  tempFoundList.clear();
  selectedList.clear();
  prevSelectedList.clear();
  activatedList.clear();
  animatedList.clear();
  waitingAlertList.clear();

  // A game saved in the middle of a level skips this block and keeps its letters and tiles as they
  // were.
  if (game->gameStatus == gameStateModel::kNew || game->betweenLevels) {
    createFirstBoard();
    // This pass must follow the deal. newBoard_leaveRaw puts the tiles back into their cells and
    // shows them, so cells emptied earlier would be filled again.
    if (board::gameType() == gameStateModel::kBroken) brokenChallengeBoard_setTiles(game->numMetaLevel, true);
    scanForSpecialTiles();
    placeGigawatts();
    if (game->score() == 0) {
      game->scoreForGigawattBonus = 0;
      // A zero score at meta level 1 marks the very beginning of a game; a zero score at a higher
      // level sets the mark to false.
      game->gameStartBeginning = game->numMetaLevel == 1;
    }
  }
  game->betweenLevels = false;
  // The old status is kept for the caller before it is overwritten. With betweenLevels cleared and
  // the status active, loading the same game again does not deal over its board.
  const int status = game->gameStatus;
  game->gameStatus = gameStateModel::kActive;
  return status;
}

// Hands each value back to its own setter, which keeps the numbers but brings the displays up to
// date. For example, setNumSuperSwaps stores the count it has just read and writes it into the
// label.
void gameViewController::refreshUI() {
  gameStateModel& g = *gsm;
  setPointsTillSwapReset(g.pointsTillSwapReset);
  setPointsTillGroupSwapReset(g.pointsTillGroupSwapReset);
  setPointsTillJumpSwapReset(g.pointsTillJumpSwapReset);
  setPointsTillReverseSwapReset(g.pointsTillReverseSwapReset);
  g.setScore(g.score());
  refreshSwapCounts();
  g.setNumWordsFormed(g.numWordsFormed());
  g.setNumMetaLevel(g.numMetaLevel);
  setNumSuperSwaps(numSuperSwaps());
  updateApocalypseSwapButton();
}

void gameViewController::createFirstBoard() { newBoard(Value()); }

void gameViewController::newBoard(const Value& object) { newBoard_leaveRaw(object, false); }

// Draws a letter for each cell, then reuses the tiles in pieceList to show them. With leaveRaw
// false the board is worked over until no word is found; with leaveRaw true, as in the apocalypse
// swap, the letters stay as drawn. The first argument is ignored.
void gameViewController::newBoard_leaveRaw(const Value&, bool leaveRaw) {
  gameStateModel& g = *gsm;
  busy = true;
  prevMoveType = 0;
  // A game that started at meta level 3 gets no spacer there and its first one at level 4.
  if (!leaveRaw && g.numMetaLevel > g.startingMetaLevel) addLevelSpacer();
  if (!g_ResManager->isOlderDevice) {
    auto engine = SoundFacade::sharedEngine();
    for (std::uint32_t* loop : {&bgLoopBroken, &bgLoopAnchor, &bgLoopLowSwaps, &bgLoopToxic1, &bgLoopToxic2,
                                &bgLoopGigawatt}) {
      if (*loop != 0) engine->stopEffect(*loop);
      *loop = 0;
    }
  }
  // The loop at the end puts the tiles back into cells, so a tile left in these lists would count
  // as both loose and on the board.
  for (auto& column : g.loosePieceList) column.clear();
  LevelState& level = g_ResManager->level;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) g.setLetterAtRow_andCol_toValue(r, c, level.getRandomChar(0));
  if (!leaveRaw) {
    dryRun = true;
    const bool broken = board::gameType() == gameStateModel::kBroken;
    // A word list that spells words in almost any letters never lets a board come out clean;
    // the last deal is then kept as it is.
    int deals = 0;
    // The broken-tile check runs once the search has found no words. If it replaces a letter it
    // returns true, and the search must run again because the new letter may have completed a
    // word.
    do {
      searchForWords();
    } while (++deals < kMaximumDeals &&
             (numMatches >= 1 || (broken && brokenChallengeBoard_setTiles(g.numMetaLevel, false))));
    if (deals == kMaximumDeals) NSLog("No new board without words after %i deals: the last one is kept", deals);
    dryRun = false;
  }
  // Blanks go in after the search, so the words were looked for on a full board of letters.
  newBoardAddBlanks();
  // The board is released here, so a caller that needs it held longer must set busy again, as
  // executeApocalypseSwap does.
  busy = false;
  for (int i = 0; i < kRows * kCols && i < static_cast<int>(g.pieceList.size()); ++i) {
    // The tiles lie row by row: tile 0 goes to row 0, column 0, and tile kCols + 1 to row 1,
    // column 1. The loop also stops at the end of a shorter pieceList.
    const int row = i / kCols, col = i % kCols;
    const Ref<shapeBlock>& tile = g.pieceList[i];
    g.setPieceAtRow_andCol_toValue(row, col, tile);
    tile->setHidden(false);
    tile->xPos = col;
    tile->yPos = row;
    tile->reset();
    tile->setFrame(g.getRectAtRow_andCol(row, col));
    tile->setLetter(g.getLetterAtRow_andCol(row, col));
    if (tile->toxicTile()) tile->setSpecial(0);
  }
}

void gameViewController::newBoardAddBlanks() {
  // The value is used as a number of cells, not as a share of the board: 5 blanks the first five
  // cells of the list, or three if the list holds three. Zero or less adds none.
  const int n = g_ResManager->level.percentBlankTiles;
  if (n <= 0) return;
  const auto cells = board::blankCells();
  for (std::size_t i = 0; i < std::min<std::size_t>(static_cast<std::size_t>(n), cells.size()); ++i)
    gsm->setLetterAtRow_andCol_toValue(cells[i].row - 1, cells[i].col - 1, ' ');
}

// Works in two modes. With setTiles false it touches letters alone and tells whether it replaced
// one, which the dealing loop uses. With setTiles true it marks the broken tiles, empties the
// layout's empty cells and returns false.
bool gameViewController::brokenChallengeBoard_setTiles(int level, bool setTiles) {
  gameStateModel& g = *gsm;
  bool redrew = false;
  for (const board::Cell& cell : board::brokenTileCells(level)) {
    const int row = cell.row - 1, col = cell.col - 1;
    if (setTiles) {
      if (const auto tile = g.getPieceAtRow_andCol(row, col)) tile->setSpecial(6);
      continue;
    }
    const char letter = g.getLetterAtRow_andCol(row, col);
    // The range test comes first because the letter is the index: 'c' reads entry 2, while a blank
    // would read outside the table. The replacement may score 4 again; returning true brings the
    // cell back for another check.
    if (letter >= 'a' && letter <= 'z' && g_ResManager->level.letterScores()[letter - 'a'] == kTopTier) {
      g.setLetterAtRow_andCol_toValue(row, col, g_ResManager->level.getRandomChar(0));
      redrew = true;
    }
  }
  if (!setTiles) return redrew;
  for (const board::Cell& cell : board::emptyCells(level)) {
    const int row = cell.row - 1, col = cell.col - 1;
    const auto tile = g.getPieceAtRow_andCol(row, col);
    if (!tile) continue;
    // The tile is kept in the loose list of its column rather than dropped, so it can come back
    // into play.
    g.loosePieceList[col].push_back(tile);
    tile->setHidden(true);
    CGRect f = tile->frame();
    // The tile is parked just above the board: with a height of 40 its top is at -40 and its
    // bottom edge at 0.
    f.origin.y = -f.size.height;
    tile->setFrame(f);
    // The tile map and the letter map are cleared together, so they agree that the cell is empty.
    g.setPieceAtRow_andCol_toValue(row, col, nullptr);
    g.setLetterAtRow_andCol_toValue(row, col, ' ');
  }
  return false;
}

// Moves each falling tile one step per tick. The landing is handled on the first tick that finds
// the list empty, which is the one after the last tile arrived.
void gameViewController::onTimer() {
  if (animatedList.empty()) {
    if (!tilesFalling) return;
    // Clearing the flag before stoppedCollapse makes the landing run once for each fall, and a
    // fall started from there can set it again.
    tilesFalling = false;
    board::playSound(newTilesHaveAnchor ? "anchor_tile_land.caf" : "TileLand.caf");
    newTilesHaveAnchor = false;
    if (fallingSoundRef != 0) SoundFacade::sharedEngine()->stopEffect(fallingSoundRef);
    stoppedCollapse();
    return;
  }
  for (std::size_t i = 0; i < animatedList.size();) {
    const Ref<shapeBlock> tile = animatedList[i];
    if (tile->updatePosition()) {
      // Erasing moves the next tile into this index, so i stays put: when A lands in A, B, C,
      // index 0 holds B. The local reference keeps the tile alive for the call below.
      animatedList.erase(animatedList.begin() + static_cast<std::ptrdiff_t>(i));
      tileHitBottom(tile);
    } else {
      ++i;
    }
  }
}

// Runs for each tile as it lands, after the tile has left animatedList. Nothing is done per tile,
// since onTimer handles the landing of the whole group.
void gameViewController::tileHitBottom(const Ref<shapeBlock>&) {}
