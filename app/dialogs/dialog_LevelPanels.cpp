// The level panels: the level-completed panel (31) counts the leftover swaps off the game's
// counters into a bonus, adds it to the score and stamps its badges; the next-level panel (32,
// also 64 and 74) reveals the swaps of the coming level and hands them to the game. Each queued
// step code is taken off the list, oldest first, by one delayed call.
#include <algorithm>
#include <array>
#include <cmath>

#include "DialogScreens.h"
#include "DialogSound.h"
#include "NSString.h"
#include "PerformRequests.h"
#include "UIFont.h"
#include "UIStringDrawing.h"
#include "board/SwapKind.h"
#include "board/gameViewController.h"
#include "dialogManager.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "common/ImageCache.h"
#include "common/numberController.h"
#include "common/radialGuageController.h"
#include "board/DialogNumbers.h"

using dialogscreens::number;

namespace {
// Passed to riseAndFade for the new-swap flourish and for the bonus badge of the next-level panel,
// so both run for the same time.
constexpr double kPanelFlourishSeconds = 1.0;

// One bonus row of the level-completed panel: its swap kind (the count, the points per swap
// before the end-of-level upgrade and the game's counter that counts down) and its four labels.
struct BonusRow {
  // A reference, not a copy: the row reads the points, keys and display of the one shared kind
  // object.
  const SwapKind& kind;
  DialogOutlet count, math, total, title;
};
// The index is the step code. levelCompleted queues swapkinds::indexOf(kind) and newLevelPanelText
// uses that number as the index here, so this order has to match indexOf.
constexpr std::array<BonusRow, 4> kBonusRows = {{
    {swapkinds::kBasic, DialogOutlet::newLevelLabel_numSwaps, DialogOutlet::newLevelLabel_numSwaps_math,
     DialogOutlet::newLevelLabel_numSwaps_math_total, DialogOutlet::newLevelLabel_numSwaps_title},
    {swapkinds::kReverse, DialogOutlet::newLevelLabel_numReverseSwaps, DialogOutlet::newLevelLabel_numReverseSwaps_math,
     DialogOutlet::newLevelLabel_numReverseSwaps_math_total, DialogOutlet::newLevelLabel_numReverseSwaps_title},
    {swapkinds::kGroup, DialogOutlet::newLevelLabel_numGroupSwaps, DialogOutlet::newLevelLabel_numGroupSwaps_math,
     DialogOutlet::newLevelLabel_numGroupSwaps_math_total, DialogOutlet::newLevelLabel_numGroupSwaps_title},
    {swapkinds::kJump, DialogOutlet::newLevelLabel_numJumpSwaps, DialogOutlet::newLevelLabel_numJumpSwaps_math,
     DialogOutlet::newLevelLabel_numJumpSwaps_math_total, DialogOutlet::newLevelLabel_numJumpSwaps_title},
}};

// Badges by the new-board bonus: from this bonus on, these two images.
struct BonusBadge {
  // The lower bound is inclusive: a bonus of exactly 250 earns the last entry, 249 earns no badge.
  int from;
  const char* badge;
  const char* award;
};
// Sorted from the highest bound down, because the search stops at the first entry the bonus
// reaches. A bonus of 2100 fails 3000 and 2500 and takes the 2000 entry; in rising order it would
// stop at 250.
constexpr std::array<BonusBadge, 7> kBonusBadges = {{
    {3000, "wv-ui-feedback-badge-extractus-maximus.png", "wv-ui-swap-award-8.png"},
    {2500, "wv-ui-feedback-badge-swap-smackdown.png", "wv-ui-swap-award-7.png"},
    {2000, "wv-ui-feedback-badge-excellent-examination.png", "wv-ui-swap-award-6.png"},
    {1200, "wv-ui-feedback-badge-super-swapper.png", "wv-ui-swap-award-5.png"},
    {800, "wv-ui-feedback-badge-awesome-extracting.png", "wv-ui-swap-award-4.png"},
    {500, "wv-ui-feedback-badge-great-swapping.png", "wv-ui-swap-award-3.png"},
    {250, "wv-ui-feedback-badge-good-job.png", "wv-ui-swap-award-2.png"},
}};

// A next-level row revealed by codes 1-4, the kinds in the table's order: its label, its title
// and its kind, whose coming count it shows.
struct NextLevelRow {
  DialogOutlet label, title;
  const SwapKind& kind;
};
// Read at code - 1, since code 0 on this panel is the starting-swaps title.
constexpr std::array<NextLevelRow, 4> kNextLevelRows = {{
    {DialogOutlet::nextLevelLabel_numSwaps, DialogOutlet::nextLevelLabel_numSwaps_title, swapkinds::kBasic},
    {DialogOutlet::nextLevelLabel_numReverseSwaps, DialogOutlet::nextLevelLabel_numReverseSwaps_title,
     swapkinds::kReverse},
    {DialogOutlet::nextLevelLabel_numGroupSwaps, DialogOutlet::nextLevelLabel_numGroupSwaps_title, swapkinds::kGroup},
    {DialogOutlet::nextLevelLabel_numJumpSwaps, DialogOutlet::nextLevelLabel_numJumpSwaps_title, swapkinds::kJump},
}};
}  // namespace

// ----- Steps -----------------------------------------------------------------------------------

void dialog::after(double delay, std::function<void()> step) {
  // The selector's argument is of no use to a step, so an empty Value is sent and dropped by the
  // wrapper.
  performSelector_withObject_afterDelay(
      self(), [step = std::move(step)](const Value&) { step(); }, Value(), delay);
}

// The delayed call does not carry its code: it takes whatever stands first in the list when it
// fires. Codes therefore have to be queued in order of rising delay, or one step would run at
// another's time.
void dialog::scheduleLevelStep(int code, double delay) {
  stepList.push_back(code);
  after(delay, [this] {
    // Tested when the call fires, not when the step is queued.
    if (screen == dialognumber::kLevelCompletedPanel)
      newLevelPanelText(false);
    else
      nextLevelPanelText();
  });
}

// Plays out at once what is still queued, in the same order. Each pass takes one code off, which
// ends the loop; delayed calls that arrive afterwards find the list empty and return.
void dialog::runPendingLevelSteps() {
  while (!stepList.empty()) {
    // Muting applies to the lead-up and stamp sounds of codes 6 to 8; the listing click of codes 0
    // to 4 does not depend on it.
    if (screen == dialognumber::kLevelCompletedPanel)
      newLevelPanelText(true);
    else
      nextLevelPanelText();
  }
}

void dialog::newLevelPanelText(bool muted) {
  if (stepList.empty()) return;
  const int code = stepList.front();
  // Removed before it is looked at, so a code that no case handles leaves the list too and cannot
  // keep runPendingLevelSteps looping.
  stepList.erase(stepList.begin());
  if (code >= 0 && code <= 4) dialogsound::playClick("bonusAndSwapListings.caf");
  const Ref<gameViewController> g = game();
  if (code >= 0 && code <= 3) {
    const BonusRow& row = kBonusRows[static_cast<std::size_t>(code)];
    for (const DialogOutlet o : {row.count, row.math, row.total, row.title}) setHidden(o, false);
    // The kind names a member of the game, and that counter may be null. It runs down to 0 while
    // the label in the panel keeps the count levelCompleted wrote.
    if (g && (*g).*row.kind.display) ((*g).*row.kind.display)->update_animated(0, true);
    return;
  }
  switch (code) {
    case 4:
      setHidden(DialogOutlet::newLevelLabel_totalBonus, false);
      setHidden(DialogOutlet::newLevelLabel_totalBonus_title, false);
      break;
    case 5:
      // This step is where the panel credits the bonus. If the panel goes away earlier, the list
      // has to be run out first, or the score stays without it.
      if (g && g->gsm) g->addToScore_resetingSwaps(static_cast<float>(paramInt("newBoardBonus")), true);
      break;
    case 6:
      if (!muted) dialogsound::play("swapStampLeadup.caf");
      break;
    case 7:
      if (!muted) dialogsound::play("swapStamp.caf");
      setHidden(DialogOutlet::newLevelLabel_bonusBadge1, false);
      break;
    case 8:
      if (!muted) dialogsound::play("plusSwapsBonus.caf");
      setHidden(DialogOutlet::newLevelLabel_bonusBadge2, false);
      break;
    default: break;
  }
}

// Works off the same list as newLevelPanelText but has no muted form, so its sounds also play when
// the remaining steps are run at once.
void dialog::nextLevelPanelText() {
  if (stepList.empty()) return;
  const int code = stepList.front();
  stepList.erase(stepList.begin());
  if (code >= 0 && code <= 4) dialogsound::playClick("bonusAndSwapListings.caf");
  if (code == 0) {
    setHidden(DialogOutlet::nextLevelLabel_startingSwaps, false);
  } else if (code >= 1 && code <= 4) {
    const NextLevelRow& row = kNextLevelRows[static_cast<std::size_t>(code - 1)];
    // The text is written at the reveal. With 10 new swaps and 3 bonus swaps the basic row first
    // shows 10, and code 6 later turns it into 13.
    setText(row.label, number(paramInt(row.kind.newCountKey)));
    setHidden(row.label, false);
    setHidden(row.title, false);
    // The flourish stands on the row of the swap kind the coming level brings.
    const Ref<UIView> flourish = newLevelLabel_newSwapFlourish();
    // Exact equality works because nextLevel copied this y from the label's own frame. Code 1 is
    // left out since the basic row never gets the flourish; a flourish parked at y 0 is meant to
    // match no row.
    if (code >= 2 && flourish && flourish->frame().origin.y == frameOf(row.label).origin.y)
      dialogscreens::riseAndFade(flourish, kPanelFlourishSeconds, true);
  } else if (code == 5) {
    const Ref<gameViewController> g = game();
    const Ref<ResourceManager> s = ResourceManager::instance();
    if (g && g->gsm) {
      // Reads the key that code 6 may have raised, so code 6 has to run before this step.
      g->gsm->setNumSwaps(paramInt("numSwaps_new"));
      // The dials need their thresholds from the settings; without settings the counts are still
      // handed over and the dials stay as they are.
      if (g->swapGaugeDial && s) g->swapGaugeDial->resetDial(static_cast<float>(s->tuning.swapBonusThreshhold));
      g->gsm->setNumReverseSwaps(paramInt("numReverseSwaps_new"));
      g->gsm->setNumGroupSwaps(paramInt("numGroupSwaps_new"));
      g->gsm->setNumJumpSwaps(paramInt("numJumpSwaps_new"));
      if (g->specialSwapGaugeDial && s)
        g->specialSwapGaugeDial->resetDial(static_cast<float>(s->tuning.groupSwapThreshhold));
    }
    if (g) g->enableNumberSound(false);
  } else if (code == 6) {
    // "numSwaps" holds the pending bonus swaps here, put there by nextLevel. The step adds them to
    // the stored count, so running it twice would add them twice.
    const int n = paramInt("numSwaps") + paramInt("numSwaps_new");
    setText(DialogOutlet::nextLevelLabel_numSwaps, number(n));
    // Written back so that code 5 gives the game the sum and not just the basic count.
    params().setObjectForKey(Value(n), Value("numSwaps_new"));
    dialogscreens::riseAndFade(newLevelLabel_bonusBadge2(), kPanelFlourishSeconds, true);
    dialogsound::play("newSwaps.caf");
  }
}

// ----- Content -----------------------------------------------------------------------------------

namespace dialogscreens {

// Fills in every text at once and then queues the steps that reveal them. It does not hide the
// rows itself, so the effect depends on their being hidden when the panel opens.
void levelCompleted(dialog& d) {
  d.setHidden(DialogOutlet::newLevelCloseButton, false);
  d.setText(DialogOutlet::newLevelLabel_curLevel, dialog::formatKey("menu_levelcompleted", d.paramInt("curLevel")));
  const int type = gameType();
  // The upgrade multiplies the points in a normal game only; other game types use 1. With 10
  // points a swap, an upgrade of 2 and 4 swaps left, the row reads "4 X 20 =" and 80.
  const int m = type == gameStateModel::kNormal ? gigawattManager::instance()->upgradeEOL() : 1;
  CGFloat widest = 0;
  for (const BonusRow& row : kBonusRows) {
    const int count = d.paramInt(row.kind.countKey);
    const int points = row.kind.endOfLevelPoints * m;
    d.setText(row.count, number(count));
    d.setText(row.math, dialog::formatText("%i X %i =", {Value(count), Value(points)}));
    d.setText(row.total, number(count * points));
    // Measured with each label's own font and cut to whole points. An outlet that is missing or
    // not a label is passed over.
    if (const Ref<UILabel> total = std::dynamic_pointer_cast<UILabel>(d.outlet(row.total)))
      widest = std::max(widest, std::trunc(sizeWithFont(total->text(), total->font()).width));
  }
  // The total comes from the parameters and is not summed from the rows above, so whoever opens
  // the panel must pass a bonus that agrees with the counts.
  const int bonus = d.paramInt("newBoardBonus");
  d.setText(DialogOutlet::newLevelLabel_totalBonus, number(bonus));
  // The "N X P =" texts end 10 points before the widest total.
  const CGRect firstTotal = d.frameOf(DialogOutlet::newLevelLabel_numSwaps_math_total);
  // With the totals' right edge at 300, a widest total of 45 and a math label 120 wide, x is 300 -
  // 10 - 45 - 120 = 125, and the math texts end at 245.
  const CGFloat mathX = std::trunc(std::trunc(CGRectGetMaxX(firstTotal)) - 10 - widest -
                                   d.frameOf(DialogOutlet::newLevelLabel_numSwaps_math).size.width);
  for (const BonusRow& row : kBonusRows)
    if (const Ref<UIView> math = d.outlet(row.math)) {
      // All four rows get the same x, worked out from the first row's frames, which keeps the
      // column straight only while the math labels are equally wide.
      CGRect f = math->frame();
      f.origin.x = mathX;
      math->setFrame(f);
    }

  // Stays null when the bonus is below the lowest bound or the game is the broken challenge; steps
  // 6 to 8 are then not queued.
  const BonusBadge* badge = nullptr;
  if (type != gameStateModel::kBroken)
    for (const BonusBadge& b : kBonusBadges)
      if (bonus >= b.from) {
        badge = &b;
        break;
      }
  const Ref<gameViewController> g = d.game();
  // Needs the first badge too, because its image comes from the same table entry.
  const bool secondBadge = badge && g && g->gsm && g->nextLevelBonusSwaps() > 0;

  const Ref<ResourceManager> s = ResourceManager::instance();
  const int level = s ? s->level.curLevel : 0;
  double t = 1.0;
  const bool broken = type == gameStateModel::kBroken;
  const auto played = [&](const SwapKind& kind) {
    // Without the settings only the basic row is known.
    return s ? swapkinds::playedAt(kind, level, s->tuning, broken) : !kind.special() && !broken;
  };
  // The played kinds' rows, half a second apart.
  for (const SwapKind& kind : swapkinds::kAll)
    if (played(kind)) {
      // Kinds not played take no time. With basic and jump alone, codes 0 and 3 run at 1.0 and
      // 1.5, the total at 2.0, the score at 2.2, the lead-up at 3.2 and the stamps at 3.53 and
      // 4.53.
      d.scheduleLevelStep(static_cast<int>(swapkinds::indexOf(kind)), t);
      t += 0.5;
    }
  d.scheduleLevelStep(4, t);
  t += 0.2;
  d.scheduleLevelStep(5, t);
  if (badge) {
    // The image is set now, while code 7 shows the badge later.
    if (const Ref<UIImageView> first = d.newLevelLabel_bonusBadge1()) first->setImage(GetUIImageNamed(badge->badge));
    t += 1.0;
    d.scheduleLevelStep(6, t);
    t += 0.33;
    d.scheduleLevelStep(7, t);
    if (secondBadge) {
      if (const Ref<UIImageView> second = d.newLevelLabel_bonusBadge2()) second->setImage(GetUIImageNamed(badge->award));
      t += 1.0;
      d.scheduleLevelStep(8, t);
    }
  }
}

void nextLevel(dialog& d) {
  const int type = gameType();
  const bool broken = type == gameStateModel::kBroken;
  if (broken) d.setHidden(DialogOutlet::nextLevelLabel_tip, true);
  d.doNextLevelTip();
  d.setHidden(DialogOutlet::nextLevelCloseButton, false);

  const Ref<ResourceManager> s = ResourceManager::instance();
  // "curLevel" is the level just finished, so the coming one is one higher.
  const int next = d.paramInt("curLevel") + 1;
  d.setText(DialogOutlet::nextLevelLabel_curLevel,
            dialog::formatText("%@ %i", {Value(dialog::textForKey("LEVEL")), Value(next)}));
  // Counts the levels after the coming one. With 10 levels and level 8 coming it is 2, and the
  // text adds the coming level back and says 3. At 0, or without settings, the last-level text is
  // used.
  const int levelsLeft = (s ? s->level.calcNumMetaLevels() : 0) - next;
  if (levelsLeft > 0) {
    d.setText(DialogOutlet::nextLevelLabel_numLevelsLeft,
              dialog::formatText("%i %@", {Value(levelsLeft + 1), Value(dialog::textForKey("menu_levels"))}));
    d.setHidden(DialogOutlet::nextLevelLabel_numLevelsLeftTitle, false);
    d.setHidden(DialogOutlet::nextLevelLabel_numLevelsLeft, false);
  } else if (const Ref<UILabel> left = d.nextLevelLabel_numLevelsLeft()) {
    left->setFont(UIFont::fontWithName_size("Interstate-Bold", 38));
    left->setText("LAST LEVEL");
    left->setHidden(false);
    d.scheduleNotice(&dialog::blinkLastLevel);
  }
  const int wordsNext = s ? s->level.calcNumWordsNextMetaLevel() : 0;
  if (broken)
    d.setTextForKey(DialogOutlet::nextLevelLabel_numWordsToNextLevel,
                    levelsLeft > 0 ? "menu_brokennextlevel" : "menu_brokencomplete");
  else
    d.setText(DialogOutlet::nextLevelLabel_numWordsToNextLevel,
              dialog::formatKey(levelsLeft > 0 ? "menu_wordsnextlevel" : "menu_wordscomplete", wordsNext));
  d.setHidden(DialogOutlet::nextLevelLabel_numWordsToNextLevel, false);

  const int pending = d.paramInt("pendingBonusSwaps");
  // The broken challenge plays jump swaps alone: its rows of basic, reverse and group swaps read
  // 0 / 0 / 0 at every level, so they are left out, as its level-complete panel leaves them out.
  const auto row = [&d, broken](int code, double at) {
    // Compares addresses, which works because the table refers to the shared kind objects. A row
    // left out keeps its time slot, so the other steps do not move up.
    if (!broken || &kNextLevelRows[static_cast<std::size_t>(code - 1)].kind == &swapkinds::kJump)
      d.scheduleLevelStep(code, at);
  };
  d.scheduleLevelStep(0, 1.0);
  row(1, 1.5);
  // Shift for everything after the bonus step. Without a bonus codes 2 to 5 run at 2.0, 2.5, 3.0
  // and 3.2; with one, code 6 takes 2.0 and they move to 3.0, 3.5, 4.0 and 4.2, so the list stays
  // in time order.
  double e = 0;
  if (pending > 0) {
    // Award images are asked for from 2 to 8 only. Any other number clears the image, but the
    // swaps are still counted.
    if (const Ref<UIImageView> award = d.newLevelLabel_bonusBadge2())
      award->setImage(pending >= 2 && pending <= 8
                          ? GetUIImageNamed(dialog::formatText("wv-ui-swap-award-%i.png", {Value(pending)}))
                          : nullptr);
    // Code 6 reads the bonus back from this key.
    d.params().setObjectForKey(Value(pending), Value("numSwaps"));
    // Queued before code 5, so the bonus swaps reach the game with the basic ones.
    d.scheduleLevelStep(6, 2.0);
    e = 1.0;
  }
  row(2, 2.0 + e);
  row(3, 2.5 + e);
  row(4, 3.0 + e);
  d.scheduleLevelStep(5, 3.2 + e);

  if (const Ref<UIView> flourish = d.newLevelLabel_newSwapFlourish()) {
    flourish->setHidden(true);
    // The level about to start, compared with the level at which each special kind first appears.
    const int n = (s ? s->level.curLevel : 0) + 1;
    CGRect f = flourish->frame();
    // 0 stands for no row; the loop replaces it with the y of the kind that starts at this level.
    f.origin.y = 0;
    for (const NextLevelRow& row : kNextLevelRows)
      if (s && row.kind.special() && n == s->tuning.*row.kind.startLevel) f.origin.y = d.frameOf(row.label).origin.y;
    flourish->setFrame(f);
  }
}
}  // namespace dialogscreens

void dialog::doNextLevelTip() {
  // Without a manager the tip label keeps the text it has.
  if (const Ref<dialogManager> m = master()) setText(DialogOutlet::nextLevelLabel_tip, m->getNextTip());
}
