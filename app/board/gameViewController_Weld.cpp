// The weld of one kept word when its moment comes: statistics and achievements, the placard in
// the word tube, the score, the lit tiles, and the Gigawatts paid for toxic tiles, Gigawatt
// tiles and eight-letter words. The word tube keeps at most 100 entries.
#include <algorithm>
#include <cmath>

#include "GKLocalPlayer.h"
#include "UIDevice.h"
#include "UIScrollView.h"
#include "board/BoardServices.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "board/wordFoundView.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"
#include "common/AnalyticsFacade.h"
#include "common/WordValue.h"
#include "common/bonusView.h"
#include "common/nagManager.h"
#include "common/titleLights.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;

constexpr std::size_t kTubeLength = gameStateModel::kFoundListLength;

// Lifetime word counts and the achievements they complete.
constexpr struct {
  const char* name;
  int words;
} kWordCountAchievements[] = {
    {"Wordsmith", 1000}, {"Vorlix", 2500}, {"Foreman", 5000}, {"TinMan", 10000}, {"IronMan", 15000}};

// Toxic tiles welded over all games for "Avenger".
constexpr int kAvengerToxicTiles = 100;

// Pictures of the Gigawatt amounts, bonus types 10 to 23 in this order.
constexpr int kGigawattAmounts[] = {2, 4, 8, 10, 15, 20, 25, 30, 40, 50, 60, 80, 100, 200};

// Points of one word and the achievement they earn in the normal game.
constexpr struct {
  // The rows must run from the highest score down, because submitWordScore stops at the first one
  // reached: 1200 points earn "HolySwap" and not "Swapasaurus" as well.
  int from;
  const char* name;
} kWordScoreAchievements[] = {
    {50000, "50000pointWordScore"}, {1500, "AtomicSwap"}, {1000, "HolySwap"}, {500, "Swapasaurus"}, {250, "HeavyMetal"}};

// The bonus type is 10 plus the amount's place in the table: 25 stands at index 6 and gives 16. An
// amount without a picture, 0 included, gives -1, which the caller takes as nothing to show.
int gigawattBonusType(int amount) {
  const auto* it = std::find(std::begin(kGigawattAmounts), std::end(kGigawattAmounts), amount);
  return it == std::end(kGigawattAmounts) ? -1 : 10 + static_cast<int>(it - std::begin(kGigawattAmounts));
}

bonusView::Tile bonusTileOf(const shapeBlock& tile) {
  return {tile.isGigawattTile(), tile.toxicTile(), tile.superAnchorTile(), tile.anchorTile(), tile.multiplier(),
          tile.frame()};
}

}  // namespace

void gameViewController::activateTiles(const Ref<foundListData>& word) { activateTiles_showVuro(word, true); }

// Books an amount in both the game's statistic and the lifetime counter. Once the lifetime total
// has reached 10000, every further earning reports "Substation" again.
void gameViewController::earnGigawatts(int amount) {
  if (amount == 0) return;
  gsm->setStat_gigawattsEarned(gsm->stat_gigawattsEarned() + amount);
  int& cum = g_ResManager->counters.numGigawattsEarnedCum;
  cum += amount;
  if (cum >= 10000) board::reportAchievement("Substation");
}

// Books the word and its score first, then lights the tiles, pays the Gigawatts and lastly shows
// the bonus pictures. With showVuro false the weld makes no form sound and the tiles light up
// without direction or position.
void gameViewController::activateTiles_showVuro(const Ref<foundListData>& word, bool showVuro) {
  // The match count of -1 marks a welded word; with 0 or more the call would return without
  // counting anything.
  addWordToList_collapseCount_matchCount(word, -1, -1);
  submitWordScore(word);
  // This has to run before the loop below appends the word's own tiles, so that only tiles lit
  // earlier drop to the half-active state.
  for (const auto& tile : activatedList) tile->semiActivate();
  const int specials = word->numBrokenTiles + word->numMultipliers + word->numAnchorTiles;
  if (showVuro) board::playSound(specials >= 1 ? "formBonus.caf" : "Form_Word.caf");

  const bool broken = board::gameType() == gameStateModel::kBroken;
  const TileList tiles = tilesOfWord(*word);
  auto gigawatts = gigawattManager::instance();
  int gigawattTiles = 0;
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    const Ref<shapeBlock>& tile = tiles[k];
    // Place of the tile in the word: 0 for the first, 1 for the inner ones, 2 for the last. Four
    // tiles give 0, 1, 1, 2; a single tile gives 0.
    const int pos = k == 0 ? 0 : (k + 1 == tiles.size() ? 2 : 1);
    if (showVuro)
      tile->activate_vertical_pos(true, word->isVertical, pos);
    else
      tile->activate(true);
    // No tile bonus shows while a toxic tile is on the board, nor in the broken game for a word
    // without anchor tiles.
    if (!(broken && word->numAnchorTiles == 0) && !toxicTileOnBoard && bonuses) bonuses->showTileBonus(bonusTileOf(*tile));
    if (tile->isGigawattTile()) {
      // The turn is marked even when a toxic tile on the board withholds the payment further down.
      gigawatts->setUsedGigawattTileThisTurn(true);
      ++gigawattTiles;
    }
    activatedList.push_back(tile);
  }

  // The leaderboard gets this game's total, while "Avenger" advances on the lifetime counter.
  // Unlike the two payments below, this one does not depend on toxicTileOnBoard.
  if (const int n = word->numToxicTiles; n > 0) {
    sendAnalyticsStats("Game_ToxicTile_Cleared");
    gsm->setStat_toxicTilesWelded(gsm->stat_toxicTilesWelded() + n);
    board::reportScore(gsm->stat_toxicTilesWelded(), "ToxicTileVuro");
    int& cum = g_ResManager->counters.numToxicTilesVorlixCum;
    cum += n;
    board::reportAchievement("Avenger", board::progressPercent(cum, kAvengerToxicTiles));
    earnGigawatts(gigawatts->usedToxicTiles(n));
  }
  // With a toxic tile on the board the manager is not asked at all and the amount is 0. The amount
  // is kept because it also chooses the picture below.
  const int g = (gigawattTiles > 0 && !toxicTileOnBoard) ? gigawatts->usedGigawattTiles(gigawattTiles) : 0;
  earnGigawatts(g);

  const int length = static_cast<int>(word->asString().size());
  int eight = 0;
  if (length >= 8) {
    // Five or more blanks, or a toxic tile on the board, cost the word its payment, but it still
    // counts in the eight-letter statistic. Words longer than eight letters take this path too.
    eight = (!toxicTileOnBoard && word->numBlanks < 5) ? gigawatts->formed8letterWord(word) : 0;
    gsm->setStat_8letterWordsFormed(gsm->stat_8letterWordsFormed() + 1);
    board::reportScore(g_ResManager->getNum8LetterWordsFormed() + gsm->stat_8letterWordsFormed(), "8letterWordVuro");
  }
  // Stands outside the length test, so after the tenth such word each later weld reports it again,
  // whatever its length.
  if (gsm->stat_8letterWordsFormed() >= 10 && !broken) board::reportAchievement("10_8letterWordGame");
  earnGigawatts(eight);

  // Only pictures follow, so a missing bonus view loses no score, statistic or Gigawatts.
  if (!bonuses) return;
  float later = 0.2f;
  if (const int type = gigawattBonusType(g); type >= 0) {
    bonuses->showWordBonus_inRect_withDelay(type, word->wordExtent, 0.2f);
    // The Gigawatt tile picture uses the same rectangle, so the eight-letter picture waits until
    // 0.5 s instead of appearing with it at 0.2 s.
    later = 0.5f;
  }
  if (word->hasCascadeBonus && !toxicTileOnBoard && !tiles.empty()) {
    const CGRect first = tiles.front()->frame(), last = tiles.back()->frame();
    // Centres the cascade picture between the first and last tile along the word's direction: for
    // a vertical word with tiles from y 100 to y 300 it lies at y 200, in the first tile's column.
    const CGRect halfway = word->isVertical
                               ? CGRectMake(first.origin.x, (first.origin.y + last.origin.y) / 2, last.size.width,
                                            last.size.height)
                               : CGRectMake((first.origin.x + last.origin.x) / 2, first.origin.y, last.size.width,
                                            last.size.height);
    bonuses->showWordBonus_inRect_withDelay(1, halfway, 0.83f);
  }
  if (word->hasMultiWordBonus && !toxicTileOnBoard) bonuses->showWordBonus_inRect_withDelay(3, word->wordExtent, 0.2f);
  if (word->wordScore == 0) bonuses->showWordBonus_inRect_withDelay(0, word->wordExtent, 0.2f);
  // Types 16, 19 and 22 are the places of 25, 50 and 100 in kGigawattAmounts plus 10, so a change
  // to that table must be carried over here.
  if (eight == 25 || eight == 50 || eight == 100)
    bonuses->showWordBonus_inRect_withDelay(eight == 25 ? 16 : (eight == 50 ? 19 : 22), word->wordExtent, later);
}

void gameViewController::submitWordScore(const Ref<foundListData>& word) {
  // The cast drops any fraction, and the whole number serves both the score and the limits below.
  const int s = static_cast<int>(word->wordScore);
  addToScore(static_cast<float>(s));
  if (board::gameType() == gameStateModel::kNormal)
    for (const auto& a : kWordScoreAchievements)
      if (s >= a.from) {
        board::reportAchievement(a.name);
        break;
      }
  if (s >= 300) nagManager::instance()->timeToNag_Game = true;
  // The lights need one point more than the nag: a word of exactly 300 sets the flag above but
  // starts no lights.
  if (s >= 301) {
    const Ref<titleLights>& lights = board::gameType() == gameStateModel::kTwoPlayer ? vegasLights_2P : vegasLights;
    if (lights) lights->start();
  }
}

// Updates the word statistics and achievements, then hangs the placard in the tube. Only a
// negative match count gets past the first line.
void gameViewController::addWordToList_collapseCount_matchCount(const Ref<foundListData>& word, int, int matchCount) {
  if (matchCount >= 0) return;
  const int type = board::gameType();
  const bool normal = type == gameStateModel::kNormal;
  CumulativeCounters& cum = g_ResManager->counters;
  // Must come before the average below, which divides by the count including this word and so
  // never by zero.
  gsm->setNumWordsFormed(gsm->numWordsFormed() + 1);
  gsm->numWordsFormedThisLevel += 1;
  if (normal) {
    cum.numWordsFormedCum += 1;
    // The test for exactly 150 lets the unlock and its notice happen on that one word; a mode that
    // is already enabled gets no second notice.
    if (cum.numWordsFormedCum == 150 && !g_ResManager->bonusModeEnabled[1]) {
      g_ResManager->enableBonusMode(1);
      waitingAlertList.push_back(kBrokenUnlockedNotice);
    }
  }
  // Lifetime progress, reported after every word.
  for (const auto& a : kWordCountAchievements) board::reportAchievement(a.name, board::progressPercent(cum.numWordsFormedCum, a.words));
  if (gsm->numWordsFormed() == 100 && type != gameStateModel::kBroken) board::reportAchievement("Centenarian");
  if (numCascade == 0 && normal) {
    if (lastSwapType == 4) board::reportAchievement("WholeWordBound");
    if (lastSwapType == 5) board::reportAchievement("ThroughTheLookingGlass");
  }
  const std::string text = word->asString();
  const int length = static_cast<int>(text.size());
  // Palindromes count for the lifetime total in every game type, but earn the achievement only in
  // the normal game.
  if (isPalindrome(text.c_str())) {
    if (normal) board::reportAchievement("AbleWasIereIsaWelbA");
    cum.numPalindromesCum += 1;
  }
  if (normal && length >= 6 && length <= 8)
    board::reportAchievement(length == 6 ? "SixDegrees" : (length == 7 ? "SevenWondersOfTheWord" : "HardEight"));
  if (length > gsm->stat_longestWord()) gsm->setStat_longestWord(length);
  const float words = static_cast<float>(gsm->numWordsFormed());
  // Running mean without a stored sum: two words averaging 4 letters and a third of 7 give (2 * 4
  // + 7) / 3 = 5.
  gsm->setStat_averageWordLength(((words - 1) * gsm->stat_averageWordLength() + static_cast<float>(length)) / words);

  if (type != gameStateModel::kSandbox && type != gameStateModel::kTwoPlayer) {
    const int vowels = static_cast<int>(std::count_if(text.begin(), text.end(), isVowel));
    if (vowels >= 4) board::reportAchievement("LeadPoisoning");
    if (vowels == 0) board::reportAchievement("MoltenSteel");
    gsm->setStat_vowelsUsed(gsm->stat_vowelsUsed() + vowels);
    // Every character that isVowel refuses counts as a consonant.
    gsm->setStat_consonantsUsed(gsm->stat_consonantsUsed() + length - vowels);
    if (word->numMultipliers == 3) board::reportAchievement("GoldRush");
    if (hasMultiWordBonus(*word)) board::reportAchievement("TwoWordsWithOneIngot");
    if (wasAllBlanks(*word)) board::reportAchievement("Blockhead");
  }

  auto placard = wordFoundView::initWithWord_andScore_mineStrike(text.c_str(), word->wordScore, word->numMines > 0);
  const auto local = GKLocalPlayer::localPlayer();
  // The check for an empty firstPlayerID keeps a game without a first player from matching a local
  // player whose ID is empty too.
  placard->firstPlayerWord = local && !gsm->firstPlayerID.empty() && gsm->firstPlayerID == local->playerID();
  addTubeEntry(placard);
}

bool gameViewController::hasMultiWordBonus(const foundListData& word) const {
  const TileList tiles = tilesOfWord(word);
  return std::any_of(tiles.begin(), tiles.end(), [](const auto& t) { return t->matchCount > 1; });
}

// A word without tiles gives true, as all_of does on an empty range.
bool gameViewController::wasAllBlanks(const foundListData& word) const {
  const TileList tiles = tilesOfWord(word);
  return std::all_of(tiles.begin(), tiles.end(), [](const auto& t) { return t->wasBlank; });
}

void gameViewController::addLevelSpacer() {
  // A spacer has no text and carries the meta level as a negative score: level 3 is stored as -3.
  const float score = -static_cast<float>(gsm->numMetaLevel);
  addTubeEntry(wordFoundView::initWithWord_andScore(nullptr, score));
}

// The two lists run in opposite directions: tubePlacards has the newest entry at the back,
// foundList at the front. Trimming relies on this.
void gameViewController::addTubeEntry(const Ref<wordFoundView>& placard) {
  if (scrollView) scrollView->addSubview(placard);
  tubePlacards.push_back(placard);
  gsm->foundList.insert(gsm->foundList.begin(), placard->entry());
  updateFoundWordDisplay();
}

void gameViewController::updateFoundWordDisplay() {
  auto& list = gsm->foundList;
  if (list.size() == 1 && !tubePlacards.empty()) tubePlacards.back()->setLead();
  // The oldest entry is at the back of foundList and at the front of tubePlacards, so both ends go
  // together. This comes before the scrollView check, so the list stays bounded without a tube on
  // screen.
  while (list.size() > kTubeLength) {
    list.pop_back();
    if (!tubePlacards.empty()) {
      tubePlacards.front()->removeFromSuperview();
      tubePlacards.erase(tubePlacards.begin());
    }
  }
  if (!scrollView) return;
  float x = 0, newestX = 0;
  for (const auto& placard : tubePlacards) {
    CGRect f = placard->frame();
    f.origin.x = x;
    placard->setFrame(f);
    newestX = x;
    x += static_cast<float>(f.size.width);
  }
  const CGFloat tubeWidth = scrollView->frame().size.width;
  scrollView->setContentSize(CGSizeMake(x, scrollView->frame().size.height));
  // Jumps to where just 10 points of the newest placard show at the right edge, then slides the
  // rest in. With a tube of 400, older placards 600 wide and a new one of 120, the offset starts
  // at 210 and ends at 320, or 330 on iPad and Mac.
  scrollView->setContentOffset(CGPointMake(newestX - tubeWidth + 10, 0));
  const int idiom = UIDevice::currentDevice()->userInterfaceIdiom();
  const CGFloat p = (idiom == UIUserInterfaceIdiomPad || idiom == UIUserInterfaceIdiomMac) ? 10 : 0;
  const CGPoint end = CGPointMake(x - tubeWidth + p, 0);
  // The animation holds its own reference to the scroll view and does not depend on this
  // controller.
  const Ref<UIScrollView> tube = scrollView;
  UIView::animateWithDuration_delay_options_animations_completion(
      0.5, 0, 3u << 16, [tube, end] { tube->setContentOffset(end); }, nullptr);
}

// Takes down the placards only; the game's foundList keeps its entries.
void gameViewController::clearWordTube() {
  for (const auto& placard : tubePlacards) placard->removeFromSuperview();
  tubePlacards.clear();
}

int gameViewController::numWordsFormedThisGame() const { return gsm ? gsm->numWordsFormed() : 0; }

void gameViewController::sendAnalyticsStats(const std::string& eventName) {
  // The statistics describe the board and the game's counters: without a game there are none.
  if (!gsm) return;
  AnalyticsFacade::logEvent_withParameters(eventName + "_T", numDifferentSpecialTilesOnBoard());
  AnalyticsFacade::logEvent_withParameters(eventName + "_S", GameScenario());
}
