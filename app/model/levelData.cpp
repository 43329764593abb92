#include "model/levelData.h"

bool levelData::isEqualLevel(const levelData& o) const {
  return swapCount == o.swapCount && groupSwapCount == o.groupSwapCount && reverseSwapCount == o.reverseSwapCount &&
         jumpSwapCount == o.jumpSwapCount && letterWeights == o.letterWeights && letterScores == o.letterScores &&
         percentBlankTiles == o.percentBlankTiles && percentDoubleWord == o.percentDoubleWord &&
         percentTripleWord == o.percentTripleWord && percentQuadrupleWord == o.percentQuadrupleWord &&
         anchorTileInterval == o.anchorTileInterval && superAnchorTileInterval == o.superAnchorTileInterval &&
         toxicTileInterval == o.toxicTileInterval && gigawattInterval == o.gigawattInterval &&
         numGigawatts == o.numGigawatts && minimumWordSize == o.minimumWordSize &&
         numWordsNextLevel == o.numWordsNextLevel && newBoard == o.newBoard && resetSwaps == o.resetSwaps &&
         resetGroupSwaps == o.resetGroupSwaps && resetReverseSwaps == o.resetReverseSwaps &&
         resetJumpSwaps == o.resetJumpSwaps;
}
