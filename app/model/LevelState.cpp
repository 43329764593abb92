/*
 * Turns one levelData record into the values a game plays by, draws letters by that record's
 * weights and picks which new tiles are special. setCurLevel prepares the rest: it copies the
 * settings into the live members, aims the weight and tier pointers at the record and sets the
 * counters. From then on updateIntervals advances the counters, while isThisTileSpecial tests them
 * through isDue and restarts them through give. The meta-level methods treat a level with newBoard
 * as the start of a new group.
 */
#include "model/LevelState.h"

#include <algorithm>

#include "NSUserDefaults.h"
#include "RandomSource.h"
#include "common/WordValue.h"
#include "model/BuiltInLevels.h"

namespace {

// Where a counter restarts after its kind next appears: -7 to 7, most often near 0, so the
// specials do not come at a fixed beat.
int noise() {
  // Of the 64 equally likely pairs, 8 give 0 but only one gives 7 and one gives -7.
  return static_cast<int>(RandomSource::arc4random() % 8) - static_cast<int>(RandomSource::arc4random() % 8);
}

}  // namespace

// The pointers start on this object's own copies, so changing weights before a level is current
// leaves the built-in tables alone.
LevelState::LevelState(const std::vector<Ref<levelData>>& levels)
    : levels_(levels),
      fallbackWeights_(BuiltInLevels::defaultLetterWeights()),
      fallbackScores_(BuiltInLevels::letterTiers()),
      weights_(fallbackWeights_.data()),
      scores_(fallbackScores_.data()) {}

void LevelState::setCurLevel(int n) {
  if (levels_.empty()) return;
  const int last = static_cast<int>(levels_.size()) - 1;
  // With 30 levels, both 30 and -1 select level 29.
  if (n < 0 || n > last) n = last;
  curLevel = n;
  current_ = levels_[n];
  takeLiveValuesFrom(*current_);
  // Must come before the meta-level sum below, which starts from this live quota.
  numWordsNextLevel = current_->numWordsNextLevel;
  // The pointers reach into the record itself; current_ holds a reference that keeps it alive
  // while they are in use.
  weights_ = current_->letterWeights.data();
  scores_ = current_->letterScores.data();
  // Inside a meta level the total worked out at its start stays in force.
  if (curLevel == 0 || newBoard) numWordsNextMetaLevel = calcNumWordsNextMetaLevel();

  // Start each kind at a random phase of its interval; the toxic tiles always start afresh.
  for (int k = kDouble; k <= kSuperAnchorCounter; ++k) {
    const int interval = intervalOf(k);
    // An interval of 10 starts the counter at 0 to 9, so the kind falls due after 2 to 11 updates.
    // The test above also avoids a remainder by zero.
    if (interval >= 1) specialTileIntervals[k] = static_cast<int>(RandomSource::arc4random() % interval);
  }
  specialTileIntervals[kToxicCounter] = 0;
  // The first restart of a counter is thus at -1; random restarts begin with the second.
  specialTileIntervalNoise.fill(-1);
}

char LevelState::letterForDraw(float r) const {
  float sum = 0;
  for (int i = 0; i < levelData::kLetters; ++i) {
    // Weights of 8 and 2 for a and b give a for draws 0-7,999 and b for 8,000-9,999. As the
    // comparison is strict, a letter of weight 0 is never drawn.
    sum += weights_[i] * 1000.0f;
    if (sum > r) return static_cast<char>('a' + i);
  }
  return 'z';
}

char LevelState::anyLetter() { return letterForDraw(static_cast<float>(RandomSource::arc4random() % 100000)); }

char LevelState::getRandomChar_useVowels(char, bool useVowels) {
  char c = anyLetter();
  // A row without consonants would never end this; the built-in rows and the editor's reset
  // all have them.
  while (!useVowels && isVowel(c)) c = anyLetter();
  return c;
}

// Writes through weights_, so the current record changes at once; the tiers stay as they are.
void LevelState::resetLetterWeights() {
  const auto& defaults = BuiltInLevels::defaultLetterWeights();
  std::copy(defaults.begin(), defaults.end(), weights_);
}

int LevelState::calcNumWordsNextMetaLevel() const {
  // Live quota first, then the records up to the next newBoard: quotas of 10, 12 and 15 before a
  // new board make 37.
  int words = numWordsNextLevel;
  for (std::size_t i = static_cast<std::size_t>(curLevel) + 1; i < levels_.size() && !levels_[i]->newBoard; ++i)
    words += levels_[i]->numWordsNextLevel;
  return words;
}

int LevelState::calcNumMetaLevels() const {
  // Starts at 1 for the opening group, which needs no flag: flags on levels 5 and 10 give 3.
  int meta = 1;
  for (const Ref<levelData>& level : levels_)
    if (level->newBoard) ++meta;
  return meta;
}

int LevelState::getLastLevelPlayed(bool fromDefaults) const {
  const std::int64_t level =
      fromDefaults ? NSUserDefaults::standardUserDefaults()->integerForKey("lastLevelPlayed") : curLevel;
  // Checked at 64 bits before it serves as an index, since a stored number may not fit the present
  // list. With new boards at 5 and 10, level 8 leads back to 5.
  if (level < 2 || level >= static_cast<std::int64_t>(levels_.size())) return 0;
  for (auto i = level; i > 0; --i)
    if (levels_[i]->newBoard) return static_cast<int>(i);
  return 0;
}

void LevelState::updateIntervals() {
  for (int& counter : specialTileIntervals) ++counter;
}

int LevelState::intervalOf(int counter) const {
  // The percent values serve as intervals here, not as percentages.
  switch (counter) {
    case kDouble: return percentDoubleWord;
    case kTriple: return percentTripleWord;
    case kQuadruple: return percentQuadrupleWord;
    case kAnchorCounter: return anchorTileInterval;
    case kSuperAnchorCounter: return superAnchorTileInterval;
    default: return toxicTileInterval;
  }
}

bool LevelState::isDue(int counter) const {
  const int interval = intervalOf(counter);
  // An interval below 1 switches the kind off, however far its counter has climbed. With 20, the
  // kind is due once the counter reaches 21.
  return interval >= 1 && specialTileIntervals[counter] > interval;
}

int LevelState::give(int counter, int special) {
  if (counter == kToxicCounter) {
    specialTileIntervals[counter] = 0;
  } else {
    // Uses the noise drawn last time, then draws the next. With an interval of 10, a restart at 5
    // makes the kind due after 6 updates, one at -7 after 18.
    specialTileIntervals[counter] = specialTileIntervalNoise[counter];
    specialTileIntervalNoise[counter] = noise();
  }
  return special;
}

// A kind that is due but not allowed for this letter keeps its counter past the interval, so
// the next tile that may carry it gets it.
int LevelState::isThisTileSpecial(int letter, int gameType, int basicSwapsLeft) {
  // Other codes would index outside the 26 tiers; they leave the counters untouched.
  if (letter < 'a' || letter > 'z') return kNone;
  const int tier = scores_[letter - 'a'];
  if (gameType == 3) {
    // The order of the tests is the priority: a tile takes one kind, and others that are due wait
    // for later tiles.
    if (isDue(kDouble) && basicSwapsLeft >= 2) return give(kDouble, kDoubleWord);
    if (isRareLetter(static_cast<char>(letter))) {
      if (isDue(kTriple)) return give(kTriple, kTripleWord);
      if (isDue(kQuadruple)) return give(kQuadruple, kQuadrupleWord);
    }
  } else {
    if (isDue(kDouble)) return give(kDouble, kDoubleWord);
    if (isDue(kTriple)) return give(kTriple, kTripleWord);
    if (isDue(kQuadruple)) return give(kQuadruple, kQuadrupleWord);
  }
  // Levels count from 0. At level 15, outside game type 2, a tier 4 letter can carry an anchor but
  // not yet a super anchor, which needs level 16.
  if (isDue(kAnchorCounter) && (tier != 4 || (gameType != 2 && curLevel >= 14))) return give(kAnchorCounter, kAnchor);
  if (isDue(kSuperAnchorCounter) && !(tier == 4 && curLevel < 16)) return give(kSuperAnchorCounter, kSuperAnchor);
  if (isDue(kToxicCounter) && tier != 1) return give(kToxicCounter, kToxic);
  return kNone;
}

// The word quota and the letter arrays are not among these values, so callers handle them
// separately. A field added here belongs in copyLiveValuesTo as well, or edits to it would not
// reach the record.
void LevelState::takeLiveValuesFrom(const levelData& r) {
  newBoard = r.newBoard;
  resetSwaps = r.resetSwaps;
  resetGroupSwaps = r.resetGroupSwaps;
  resetReverseSwaps = r.resetReverseSwaps;
  resetJumpSwaps = r.resetJumpSwaps;
  swapCount = r.swapCount;
  groupSwapCount = r.groupSwapCount;
  reverseSwapCount = r.reverseSwapCount;
  jumpSwapCount = r.jumpSwapCount;
  percentBlankTiles = r.percentBlankTiles;
  percentDoubleWord = r.percentDoubleWord;
  percentTripleWord = r.percentTripleWord;
  percentQuadrupleWord = r.percentQuadrupleWord;
  minimumWordSize = r.minimumWordSize;
  anchorTileInterval = r.anchorTileInterval;
  superAnchorTileInterval = r.superAnchorTileInterval;
  toxicTileInterval = r.toxicTileInterval;
  gigawattInterval = r.gigawattInterval;
  numGigawatts = r.numGigawatts;
}

void LevelState::copyLiveValuesTo(levelData& r) const {
  r.newBoard = newBoard;
  r.resetSwaps = resetSwaps;
  r.resetGroupSwaps = resetGroupSwaps;
  r.resetReverseSwaps = resetReverseSwaps;
  r.resetJumpSwaps = resetJumpSwaps;
  r.swapCount = swapCount;
  r.groupSwapCount = groupSwapCount;
  r.reverseSwapCount = reverseSwapCount;
  r.jumpSwapCount = jumpSwapCount;
  r.percentBlankTiles = percentBlankTiles;
  r.percentDoubleWord = percentDoubleWord;
  r.percentTripleWord = percentTripleWord;
  r.percentQuadrupleWord = percentQuadrupleWord;
  r.minimumWordSize = minimumWordSize;
  r.anchorTileInterval = anchorTileInterval;
  r.superAnchorTileInterval = superAnchorTileInterval;
  r.toxicTileInterval = toxicTileInterval;
  r.gigawattInterval = gigawattInterval;
  r.numGigawatts = numGigawatts;
}

// Letter weights and tiers need no copy, because edits to them already go straight into the
// record.
void LevelState::saveLevelState() {
  if (current_) copyLiveValuesTo(*current_);
}

void LevelState::storeLevelDefaults() {
  if (!defaultLevelData) defaultLevelData = std::make_shared<levelData>();
  copyLiveValuesTo(*defaultLevelData);
  defaultLevelData->numWordsNextLevel = numWordsNextLevel;
  // Copies the elements, so later edits to the live weights leave the stored defaults unchanged.
  std::copy(weights_, weights_ + levelData::kLetters, defaultLevelData->letterWeights.begin());
  std::copy(scores_, scores_ + levelData::kLetters, defaultLevelData->letterScores.begin());
}

void LevelState::useLevelDefaults() {
  if (!defaultLevelData) return;
  takeLiveValuesFrom(*defaultLevelData);
  numWordsNextLevel = defaultLevelData->numWordsNextLevel;
  // This changes the current record's arrays at once, whereas the settings taken above reach it
  // only through saveLevelState.
  std::copy(defaultLevelData->letterWeights.begin(), defaultLevelData->letterWeights.end(), weights_);
  std::copy(defaultLevelData->letterScores.begin(), defaultLevelData->letterScores.end(), scores_);
}
