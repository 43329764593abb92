// Mines and toxic tiles: a word welded over a mine shatters and its points go to the player who
// planted it; at the end of a turn with the mine power-up two mines are planted (by hand or at
// random), with the toxic power-up one toxic tile drops in.
#include "NSTimer.h"
#include "UIColor.h"
#include "UILabel.h"
#include "UITouch.h"
#include "UIView.h"
#include "UIViewAnimator.h"
#include "board/BoardServices.h"
#include "model/shapeBlock.h"
#include "dialogs/dialogManager.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"
#include "model/statsModel.h"
#include "common/AnalyticsFacade.h"
#include "common/numberController.h"
#include "twoplayer/multiplayerGameController.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;
// Two marks complete a planting by hand, and mineSelected adds this same number to the statistics.
constexpr int kMinesPerPlanting = 2;
constexpr double kBlinkTick = 0.05;
constexpr double kMinesBlinkSeconds = 2.0;
constexpr double kMineSelectedSeconds = 2.0;
constexpr double kToxicDelaySeconds = 0.7;
constexpr double kToxicEndSeconds = 1.5;
constexpr double kPanelSlideSeconds = 0.3;
constexpr double kPanelTop = 540;
}  // namespace

// A word without mines goes straight on with true. A mined word first shatters and sets
// playerHitMine, which stays set until the next addToScore_resetingSwaps call reads it and sends
// that call's points to the opponent.
void multiplayerGameController::activateTiles(const Ref<foundListData>& word) {
  if (word->numMines < 1) {
    activateTiles_showVuro(word, true);
    return;
  }
  AnalyticsFacade::logEvent("2P_TriggerMine");
  shatterWord(word);
  if (statsModel* local = localStats()) local->minesTriggered += word->numMines;
  playerHitMine = true;
  // A second mined word during the blinking finds the timer running and starts neither another
  // timer nor another stop, so the blinking still ends 2 seconds after the first hit, about 40
  // colour changes at 0.05 seconds each.
  if (!blinkTimer) {
    const WeakRef<multiplayerGameController> weak = self();
    blinkTimer = NSTimer::scheduledTimerWithTimeInterval(
        kBlinkTick, self(),
        [weak](NSTimer&) {
          if (const auto screen = weak.lock()) screen->blinkRemotePlayer();
        },
        Value(), true);
    const auto me = self();
    board::after(me, kMinesBlinkSeconds, [me] { me->stopBlinking(); });
  }
  // This counts mined words, while minesTriggered above counts mines: a word with two mines adds 1
  // here and 2 there.
  gsm->minesInTurn += 1;
  waitingAlertList.push_back(kMineHit);
  activateTiles_showVuro(word, false);
}

void multiplayerGameController::shatterWord(const Ref<foundListData>& word) {
  board::playSound("TriggerMine.caf");
  const TileList tiles = tilesOfWord(*word);
  std::vector<bool> mines;
  for (const auto& tile : tiles) {
    // A missing tile still adds a false entry, so that delays[i] below belongs to tiles[i].
    mines.push_back(tile && tile->isMine);
    if (tile && tile->isMine) tile->showMine(true);
  }
  const std::vector<double> delays = TwoPlayerRules::shatterDelays(mines);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const Ref<shapeBlock> tile = tiles[i];
    if (tile) board::after(tile, delays[i], [tile] { tile->showShattered(); });
  }
}

// With playerHitMine set, the base class is not called and reset has no effect. For 12.5 points an
// opponent at 120 goes to 132, since the sum is cut to a whole number, and a pointsScoredThisLevel
// of 50 drops to 37.
void multiplayerGameController::addToScore_resetingSwaps(float points, bool reset) {
  if (!playerHitMine) {
    gameController::addToScore_resetingSwaps(points, reset);
    return;
  }
  // The first addition after a mine went off belongs to the player who planted it.
  playerHitMine = false;
  if (statsModel* opponent = remoteStats()) {
    opponent->score = static_cast<int>(static_cast<float>(opponent->score) + points);
    if (scoreDisplay_2P) scoreDisplay_2P->update_animated(opponent->score, true);
  }
  gsm->pointsScoredThisLevel = static_cast<int>(static_cast<float>(gsm->pointsScoredThisLevel) - points);
}

// Any colour but black, or no colour, turns black, so a grey label goes black on the first tick
// and then alternates between white and black.
void multiplayerGameController::blinkRemotePlayer() {
  if (!remotePlayerAliasLabel) return;
  const bool black = remotePlayerAliasLabel->textColor() && remotePlayerAliasLabel->textColor()->isEqual(*UIColor::blackColor());
  remotePlayerAliasLabel->setTextColor(black ? UIColor::whiteColor() : UIColor::blackColor());
}

void multiplayerGameController::stopBlinking() {
  if (blinkTimer) blinkTimer->invalidate();
  // activateTiles starts a new timer only when this is null, so the next mine hit could not blink
  // without the reset.
  blinkTimer = nullptr;
  if (remotePlayerAliasLabel) remotePlayerAliasLabel->setTextColor(UIColor::grayColor());
}

void multiplayerGameController::findMines(bool animated) {
  for (const auto& tile : gsm->pieceList)
    if (tile->isMine) tile->showMine(animated);
  board::playSound("tappoweruppanel.caf");
}

void multiplayerGameController::hideMine() {
  for (const auto& tile : gsm->pieceList) tile->hideMine();
}

void multiplayerGameController::removeMine() {
  for (const auto& tile : gsm->pieceList) tile->setIsMine(false);
}

// Counts over the whole board, adding 1 for each tile whose isMine is set.
int multiplayerGameController::markedMines() const {
  int marked = 0;
  for (const auto& tile : gsm->pieceList) marked += tile->isMine;
  return marked;
}

// The dialog closes whatever the key. Button 1 plants at random and ends the turn by itself, while
// button 2 only opens the selection and waits for touches. Any other number plants nothing and
// plays no sound.
void multiplayerGameController::doPlantMineButton(const std::string& key) {
  if (const auto d = dialogs()) d->closeCurrent();
  const int button = buttonNumber(key);
  if (button == 1) {
    selectRandomMine();
    AnalyticsFacade::logEvent("2P_RandomMine");
  } else if (button == 2) {
    selectMine();
    AnalyticsFacade::logEvent("2P_PlaceMine");
  } else {
    return;
  }
  board::playSound("ActivateMinePowerup.caf");
}

void multiplayerGameController::selectRandomMine() {
  for (const Cell& cell : TwoPlayerRules::randomMineCells(*gsm))
    gsm->getPieceAtRow_andCol(cell.row, cell.column)->setIsMine(true);
  const auto me = self();
  // The turn ends 2 seconds after the random mines are set, through the same mineSelected that
  // closes a planting by hand.
  board::after(me, kMineSelectedSeconds, [me] { me->mineSelected(); });
}

void multiplayerGameController::selectMine() {
  if (placeminespanel) {
    placeminespanel->setHidden(false);
    CGRect f = placeminespanel->frame();
    // The panel is first put just below the visible area, so that the animation has a start from
    // which to slide up to kPanelTop.
    f.origin.y = view()->bounds().size.height;
    placeminespanel->setFrame(f);
    const Ref<UIView> panel = placeminespanel;
    f.origin.y = kPanelTop;
    UIView::animateWithDuration_delay_options_animations_completion(
        kPanelSlideSeconds, 0, UIViewAnimationOptionCurveEaseOut, [panel, f] { panel->setFrame(f); }, nullptr);
  }
  board::playSound("panelDown.caf");
  // From here until mineSelected clears the flag, the three touch handlers mark mines instead of
  // passing touches to the base class.
  isSelectingMine = true;
  numSelectedMines = 0;
}

// Both ways of planting end here. The selection flag is cleared before endTurn, so later touches
// go to the base class again.
void multiplayerGameController::mineSelected() {
  if (statsModel* local = localStats()) local->minesPlanted += kMinesPerPlanting;
  isSelectingMine = false;
  if (placeminespanel) placeminespanel->setHidden(true);
  endTurn();
}

void multiplayerGameController::placeRandomToxicTileDelay() {
  const auto me = self();
  board::after(me, kToxicDelaySeconds, [me] { me->placeRandomToxicTile(); });
}

// endTurn is scheduled outside the condition, so it runs with or without a tile. Called through
// placeRandomToxicTileDelay, the turn ends about 2.2 seconds after that call: 0.7 before the tile
// and 1.5 after it.
void multiplayerGameController::placeRandomToxicTile() {
  board::playSound("TOXIC_TILE_touch.caf");
  // Drawn from the tiles that can take it; with none the turn ends without one.
  if (const auto cell = TwoPlayerRules::randomToxicCell(*gsm))
    gsm->getPieceAtRow_andCol(cell->row, cell->column)->setSpecial(7);
  const auto me = self();
  board::after(me, kToxicEndSeconds, [me] { me->endTurn(); });
}

void multiplayerGameController::touchesBegan_withEvent(const UITouchSet& touches, UIEvent* event) {
  if (!isSelectingMine) return gameController::touchesBegan_withEvent(touches, event);
  processingTouch = true;
  touchedPiece = nullptr;
  if (firstSelection) {
    firstSelection->setIsMine(false);
    firstSelection = nullptr;
  }
  // With two mines already marked, for instance after the confirmation was left without accepting,
  // a new touch clears every mark and the selection starts again from zero.
  if (markedMines() >= kMinesPerPlanting) {
    removeMine();
    numSelectedMines = 0;
  }
  const Ref<shapeBlock> tile = tileUnderTouch(touches, false);
  if (!tile) return;
  // Anchors, super anchors, toxic tiles and tiles with a multiplier are refused. touchedPiece
  // stays null, so lifting the finger there marks nothing.
  if (tile->anchorTile() || tile->superAnchorTile() || tile->toxicTile() || tile->multiplier() != 0) {
    showDialog(kNoMineHere);
    touchedPiece = nullptr;
    return;
  }
  touchedPiece = tile;
  board::playSound("PlantMine.caf");
}

void multiplayerGameController::touchesMoved_withEvent(const UITouchSet& touches, UIEvent* event) {
  if (!isSelectingMine) return gameController::touchesMoved_withEvent(touches, event);
  const Ref<shapeBlock> tile = tileUnderTouch(touches, false);
  if (!tile || tile == touchedPiece) return;
  // A tile the finger leaves loses its mark, unless it is firstSelection. Movement within one tile
  // has already returned above.
  if (touchedPiece && touchedPiece != firstSelection) touchedPiece->setIsMine(false);
  board::playSound("SelectTile.caf");
  touchedPiece = tile;
}

void multiplayerGameController::touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) {
  if (!isSelectingMine) return gameController::touchesEnded_withEvent(touches, event);
  processingTouch = false;
  if (!touchedPiece) return;
  // The mark is toggled, so tapping a marked tile takes its mine away again.
  touchedPiece->setIsMine(!touchedPiece->isMine);
  // The marks themselves are counted: a drag may have cleared the mark of the tile it left.
  numSelectedMines = markedMines();
  if (numSelectedMines >= kMinesPerPlanting) {
    const auto me = self();
    // The marks are already on the board when the dialog opens. Its callback only finishes the
    // turn.
    showDialog(kTwoMinesMarked, Value(), [me] { me->mineSelected(); });
  }
}
