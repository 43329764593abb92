// Special tiles and the end of a game: Gigawatt tiles dealt every so many tiles, the ambience
// of hot, broken and toxic tiles, the loss when no swap is left, and the game-over sequence.
#include "board/BoardSize.h"
#include "NSUserDefaults.h"
#include "RandomSource.h"
#include "UIDevice.h"
#include "UIImageView.h"
#include "board/BoardServices.h"
#include "board/SwapKind.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "common/AnalyticsFacade.h"
#include "common/nagManager.h"
#include "common/radialGuageController.h"
#include "common/titleLights.h"
#include "sound/SoundFacade.h"
#include "board/DialogNumbers.h"
#include "board/Unveiling.h"

namespace {
using namespace dialognumber;

using board::kCols;
using board::kRows;
constexpr double kOutOfSwapsDelay = 2.0;
constexpr float kRowWeldInterval = 0.7f;
// Longer than the row interval, so the rows overlap: row 1 starts to break at 0.7, before row 0 is
// hidden at 1.0.
constexpr double kRowHideDelay = 1.0;
constexpr int kFinishBonus = 500;
// The Gigawatt deal draws cells until one is eligible; on a board without one it gives up.
constexpr int kMaxDealDraws = 256;

}  // namespace

// Looks only at board cells, so tiles waiting above the columns do not count, and empty cells are
// skipped.
int gameViewController::numToxicTilesOnBoard() const {
  int n = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      if (const auto tile = gsm->getPieceAtRow_andCol(r, c); tile && tile->toxicTile()) ++n;
  return n;
}

// Takes back the Gigawatt tiles still out, then deals new ones if enough tiles have been cleared
// and nothing toxic is about. Outside the normal game it does nothing.
void gameViewController::placeGigawatts() {
  if (board::gameType() != gameStateModel::kNormal) return;
  auto gigawatts = gigawattManager::instance();
  // Read before the reset on the next line, since the sound below depends on whether one was used.
  const bool usedThisTurn = gigawatts->usedGigawattTileThisTurn();
  gigawatts->setUsedGigawattTileThisTurn(false);
  if (numToxicTilesOnBoard() > 0) toxicTileOnBoard = true;
  int cleared = 0;
  for (const auto& tile : gsm->pieceList)
    if (tile->isGigawattTile()) {
      tile->setIsGigawatt(false);
      ++cleared;
    }
  // A toxic board loses its Gigawatt tiles without a sound and gets no new ones. The countdown is
  // left alone, so a deal that is due waits for a later call.
  if (toxicTileOnBoard) return;
  if (cleared > 0 && !usedThisTurn) board::playSound("GW_tile_away_v4.caf");
  const int count = g_ResManager->level.numGigawatts;
  // collapseTiles lowers the countdown by one per cleared tile and may take it below 0, so 0 or
  // less means due.
  if (gsm->tilesTillGigawatt > 0 || count < 1) return;
  for (int i = 0; i < count; ++i) {
    // Each tile to deal has its own run of draws. If the run finds no plain tile, that one is left
    // out and the deal goes on.
    for (int draw = 0; draw < kMaxDealDraws; ++draw) {
      const int col = static_cast<int>(RandomSource::arc4random() % kCols);
      const int row = static_cast<int>(RandomSource::arc4random() % kRows);
      const auto tile = gsm->getPieceAtRow_andCol(row, col);
      if (tile && tile->special == 0 && !tile->isBlank) {
        tile->setIsGigawatt(true);
        break;
      }
    }
  }
  // Set, not added to, so an overshoot is not carried over: from -3 with an interval of 40, the
  // next deal is again 40 tiles away.
  gsm->tilesTillGigawatt = g_ResManager->level.gigawattInterval;
  board::playSound("GW_tile_appear.caf");
  showDialog(kGigawattTileIntro);
}

// The field holds the handle of the running loop, and 0 means silent. Acting only on a change lets
// scanForSpecialTiles call this on every scan without restarting the sound.
void gameViewController::setAmbience(std::uint32_t& field, const char* sound, bool on, float gain) {
  auto engine = SoundFacade::sharedEngine();
  if (on && field == 0) {
    field = engine->playEffect_pitch_pan_gain_loop_groupId(sound, 1.0f, 0.0f, gain, true, SoundFacade::kAmbientGroup);
  } else if (!on && field != 0) {
    engine->stopEffect(field);
    field = 0;
  }
}

void gameViewController::scanForSpecialTiles() {
  updateSpecialSwapGauges();
  bool hot = false, brokenTile = false, toxic = false, gigawatt = false;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      if (const auto t = gsm->getPieceAtRow_andCol(r, c)) {
        // anchorTile() marks the hot tiles and superAnchorTile() the broken ones, which is why
        // bgLoopAnchor below carries the broken sound and bgLoopBroken the hot one.
        hot = hot || t->anchorTile();
        brokenTile = brokenTile || t->superAnchorTile();
        toxic = toxic || t->toxicTile();
        gigawatt = gigawatt || t->isGigawattTile();
      }
  // Stands before the return for older devices, which skip the ambience but still need this flag.
  if (gigawatt) enableDisplayState(unveiling::kGigawattFlag);
  if (g_ResManager->isOlderDevice) return;
  // Toxic silences the other loops, and Gigawatt silences hot and broken. Those two may sound
  // together.
  const bool calm = !toxic && !gigawatt;
  setAmbience(bgLoopAnchor, "brokenTiles.caf", calm && brokenTile, 1.0f);
  setAmbience(bgLoopBroken, "hotTiles.caf", calm && hot, 1.0f);
  setAmbience(bgLoopGigawatt, "GW-AMB-2.caf", !toxic && gigawatt, 1.0f);
  if (toxic) {
    // The first toxic sound plays once a spell: its field stays set after it ends.
    if (bgLoopToxic1 == 0)
      bgLoopToxic1 = SoundFacade::sharedEngine()->playEffect_pitch_pan_gain_loop_groupId(
          "TOXIC_AMB_1.caf", 1.0f, 0.0f, 2.0f, false, SoundFacade::kAmbientGroup);
    setAmbience(bgLoopToxic2, "TOXIC_AMB_2.caf", true, 2.0f);
  } else {
    // Also sets the field back to 0, which lets the first sound play again in the next toxic
    // spell.
    setAmbience(bgLoopToxic1, "TOXIC_AMB_1.caf", false, 2.0f);
    setAmbience(bgLoopToxic2, "TOXIC_AMB_2.caf", false, 2.0f);
  }
}

// True means the loss has been set in motion; the game-over panel follows later, from the timer in
// outOfSwaps.
bool gameViewController::checkForGameLoss() {
  if (swapkinds::anyLeft(*gsm)) return false;
  outOfSwaps();
  return true;
}

void gameViewController::outOfSwaps() {
  board::playSound("endOfGame.caf");
  busy = true;
  // Must be set before the timer fires, because processGameOver tells a loss from a finished game
  // by this status alone.
  gsm->gameStatus = gameStateModel::kOutOfSwaps;
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  board::after(self, kOutOfSwapsDelay, [self] { self->processGameOver(); });
}

// The fraction is dropped: 1000 points give 5 at upgrade 1, 6 at upgrade 2 and 10 at other values.
int gameViewController::gigawattGameBonus() {
  const int upgrade = gigawattManager::instance()->upgradeGWScoreBonus();
  const int divisor = upgrade == 1 ? 200 : (upgrade == 2 ? 150 : 100);
  return gsm->scoreForGigawattBonus / divisor;
}

// Pays the closing bonuses, records the result, opens the panel and then ends the game with
// gameManager. A status other than kOutOfSwaps counts as completed, while the swap bonus asks for
// kAllLevelsDone itself.
void gameViewController::processGameOver() {
  const int type = board::gameType();
  const bool completed = gsm->gameStatus != gameStateModel::kOutOfSwaps;
  if (gsm->gameStatus == gameStateModel::kAllLevelsDone && type != gameStateModel::kTwoPlayer)
    addToScore_resetingSwaps(static_cast<float>(eolSwapBonus()), true);
  auto defaults = NSUserDefaults::standardUserDefaults();
  if (type == gameStateModel::kNormal) defaults->setInteger_forKey(gsm->curLevel, "lastLevelPlayed");
  auto gigawatts = gigawattManager::instance();
  const int b = gigawattGameBonus();
  gigawatts->addWatts(b);
  int finish = 0;
  if (completed) {
    CumulativeCounters& cum = g_ResManager->counters;
    if (type == gameStateModel::kBroken) {
      board::reportAchievement("BrokenChallengeCompleted");
      AnalyticsFacade::logEvent("Broken Challenge Completed");
      cum.numBrokenChallengesCompleted += 1;
    }
    if (type == gameStateModel::kNormal) {
      defaults->setBool_forKey(true, "gameWinner");
      AnalyticsFacade::logEvent("Game Completed");
      board::reportAchievement("WordMaster");
      cum.numGamesCompletedCum += 1;
      // Only a normal game played from its beginning earns this. It comes on top of the score
      // bonus, and the panel gets the two amounts separately.
      if (gsm->gameStartBeginning) {
        finish = kFinishBonus;
        gigawatts->addWatts(finish);
        AnalyticsFacade::logEvent("Game_gigawattFinishBonus");
      }
    }
  }
  showDialog(completed ? kGameCompletedPanel : kGameOverPanel, board::dictionary({{"gigawattGameBonus", b}, {"finishBonus", finish}}));
  const int idiom = UIDevice::currentDevice()->userInterfaceIdiom();
  if (idiom == UIUserInterfaceIdiomPad || idiom == UIUserInterfaceIdiomMac) {
    // setCount points to a member function of the game state, so the call goes through the raw
    // pointer. The apocalypse count is cleared on its own line.
    for (const SwapKind* kind : swapkinds::kRecordOrder) (gsm.get()->*kind->setCount)(0);
    gsm->numApocalypseSwaps = 0;
  }
  gameManager::instance()->endCurrentGameOfType_matchID(type, "");
  // True at every fifth game, and also at a count of 0.
  if (g_ResManager->getNumGamesPlayed() % 5 == 0) nagManager::instance()->timeToNag_Home = true;
}

// Sets one timer per row, top down: with eight rows they start at 0, 0.7, 1.4 and so on up to 4.9.
// The lights and dials start at once, and those that do not exist are passed over.
void gameViewController::destroyBoard() {
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  float delay = 0;
  for (int r = 0; r < kRows; ++r, delay += kRowWeldInterval)
    board::after(self, delay, [self, r] { self->destroyRow(r); });
  for (const auto& light : {lowSwapLight, lowReverseSwapLight, lowGroupSwapLight, lowJumpSwapLight})
    if (light) light->setHidden(false);
  lowOnSwaps = true;
  pulseLowSwapLight();
  if (board::gameType() != gameStateModel::kTwoPlayer && vegasLights) {
    vegasLights->loop = true;
    vegasLights->start();
  }
  for (const auto& dial : {swapGaugeDial, specialSwapGaugeDial})
    if (dial) dial->goBerserk();
}

void gameViewController::destroyRow(int row) {
  for (int c = 0; c < kCols; ++c)
    if (const auto t = gsm->getPieceAtRow_andCol(row, c)) t->activate_vertical_pos(true, false, 1);
  // The tiles stay visible while they break; the timer hides them afterwards and keeps the
  // controller alive until then.
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  board::after(self, kRowHideDelay, [self, row] { self->destroyTiles(row); });
  board::playSound("Form_Word.caf");
  if (row == kRows - 1) board::playSound("200pts.caf");
}

// Reads the cells again when the timer fires and only hides what it finds. The tiles and letters
// stay in the board's maps.
void gameViewController::destroyTiles(int row) {
  for (int c = 0; c < kCols; ++c)
    if (const auto t = gsm->getPieceAtRow_andCol(row, c)) t->setHidden(true);
}
