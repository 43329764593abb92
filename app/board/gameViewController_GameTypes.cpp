// What the game-type controllers share beyond the board's own rules: the sandbox, the broken
// challenge and the reverse game keep no super swaps, and no one-player game keeps mines.
#include "NSStringFormat.h"
#include "UILabel.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "model/gameStateModel.h"

void gameViewController::clearMines() {
  if (!gsm) return;
  for (const auto& tile : gsm->pieceList)
    if (tile) tile->setIsMine(false);
}

void gameViewController::keepOwnSuperSwapsAtZero() {
  if (gsm) gsm->numSuperSwaps = 0;
  if (superSwapLabel) superSwapLabel->setText(NSString::stringWithFormat("%i", 0));
}
