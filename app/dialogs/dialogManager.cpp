#include "dialogManager.h"

#include <algorithm>
#include <mutex>

#include "DialogScreenTable.h"
#include "NSStringFormat.h"
#include "NSUserDefaults.h"
#include "RandomSource.h"
#include "alwaysOffCheckBoxControl.h"
#include "board/gameViewController.h"
#include "checkBoxControl.h"
#include "dialog.h"
#include "model/ResourceManager.h"
#include "common/BGLocalizedString.h"
#include "board/DialogNumbers.h"

namespace {
constexpr const char* kViewedKey = "dialogsViewedThisGame";
constexpr int kDialogNormalGame = 5;

Ref<dialogManager>& dialogManagerSlot() {
  static Ref<dialogManager> shared;
  return shared;
}
std::mutex& sharedLock() {
  static std::mutex lock;
  return lock;
}

int selectedGameType() {
  const Ref<ResourceManager> settings = ResourceManager::instance();
  return settings ? settings->preferencesSelected : 0;
}

// A screen whose request is refused before anything else: above 130, or one with no desktop
// layout (nothing on this desktop opens those, and such a dialog would have no view to close).
bool isRefusedNumber(unsigned screen) {
  if (screen >= static_cast<unsigned>(kDialogScreenCount)) return true;
  const DialogScreenRow* row = dialogScreenRow(screen);
  return row && (row->flags & kNoDesktopLayout);
}

// The gate's suppressed requests still run their close action, except these three, whose
// callers follow up themselves.
bool runsCloseWhenSuppressed(unsigned screen) {
  using namespace dialognumber;
  return screen != kWrenchIntroDialog && screen != kManyGapsDialog && screen != kOneSwapLeftDialog;
}
}  // namespace

Ref<dialogManager> dialogManager::instance() {
  std::lock_guard<std::mutex> hold(sharedLock());
  Ref<dialogManager>& shared = dialogManagerSlot();
  if (!shared) shared = Ref<dialogManager>(new dialogManager());
  return shared;
}

void dialogManager::installAsBoardDialogs() {
  BoardDialogs::setShared([]() -> Ref<BoardDialogs> { return instance(); });
}

void dialogManager::resetInstanceForTesting() {
  std::lock_guard<std::mutex> hold(sharedLock());
  dialogManagerSlot().reset();
}

dialogManager::dialogManager() : alwaysOff_(alwaysOffCheckBoxControl::create()) {
  if (const Ref<ResourceManager> settings = ResourceManager::instance()) tipList_ = settings->tipList;
  // Forward shuffle with random(), then a random start; an empty list has no tips to give.
  const std::size_t n = tipList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = i + static_cast<std::size_t>(RandomSource::random()) % (n - i);
    std::swap(tipList_[i], tipList_[j]);
  }
  tipListIndex_ = n ? RandomSource::arc4random() % n : 0;
}

// ----- Requests ------------------------------------------------------------------------------

bool dialogManager::showScreen(unsigned screen) { return showScreen_withParams(screen, Value()); }

bool dialogManager::showScreen_withParams(unsigned screen, Value params) {
  return showScreen_withParams_onOpen_onClose(screen, std::move(params), nullptr, nullptr);
}

bool dialogManager::showScreen_withParams_onOpen_onClose(unsigned screen, Value params, DialogSelector onOpen,
                                                         DialogSelector onClose) {
  return showScreen_withParams_onOpen_onClose_animate(screen, std::move(params), std::move(onOpen),
                                                      std::move(onClose), true);
}

bool dialogManager::showScreen_withParams_onOpen_onClose_animate(unsigned screen, Value params,
                                                                 DialogSelector onOpen, DialogSelector onClose,
                                                                 bool animate) {
  return showScreen_withParams_onOpen_onClose_animate_closeDelegate(screen, std::move(params), std::move(onOpen),
                                                                    std::move(onClose), animate, game());
}

bool dialogManager::showScreen_withParams_onOpen_onClose_closeDelegate(unsigned screen, Value params,
                                                                       DialogSelector onOpen,
                                                                       DialogSelector onClose,
                                                                       const Ref<NSObject>& closeDelegate) {
  return showScreen_withParams_onOpen_onClose_animate_closeDelegate(screen, std::move(params), std::move(onOpen),
                                                                    std::move(onClose), true, closeDelegate);
}

bool dialogManager::showScreenWithObj(const Value& number) {
  // A negative number reads as a large unsigned one and is refused with the numbers above 130.
  return showScreen(static_cast<unsigned>(number.intValue()));
}

bool dialogManager::showScreen_withParams_onOpen_onClose_animate_closeDelegate(unsigned screen, Value params,
                                                                               DialogSelector onOpen,
                                                                               DialogSelector onClose, bool animate,
                                                                               const Ref<NSObject>& closeDelegate) {
  Request record{screen, -1, params, false, static_cast<bool>(onClose)};
  auto refuse = [&] {
    if (recorder_) recorder_(record);
    return false;
  };
  if (dialogsDisabled_ || isRefusedNumber(screen)) return refuse();

  unsigned shown = screen;
  if (screen >= dialognumber::kJumpSwapGaugeIntro && screen <= dialognumber::kReverseSwapGaugeIntro) {
    // The swap introductions, shown without their gate.
    shown = screen - dialognumber::kJumpSwapGaugeIntro + dialognumber::kJumpSwapIntro;
  } else if (const std::optional<DialogGate> gate = dialogGate(screen)) {
    // The box is asked first, on every request, so its first-show allowance is spent even when
    // the game-type or once-per-game test then suppresses the screen.
    const bool boxAllows = getCheckbox(std::string(gate->key))->showAlert();
    const bool suppressed = !boxAllows || (gate->normalGameOnly && selectedGameType() != kDialogNormalGame) ||
                            (gate->oncePerGame && viewedThisGame_[screen]);
    if (suppressed) {
      if (onClose && runsCloseWhenSuppressed(screen) && closeDelegate) onClose(*closeDelegate);
      return refuse();
    }
  }

  const Ref<dialog> made = dialog::initScreen_withParams_onOpen_onClose_animate_closeDelegate(
      shown, std::move(params), std::move(onOpen), std::move(onClose), animate, closeDelegate);
  if (!made) return refuse();
  record.accepted = true;
  record.shownAs = static_cast<int>(shown);
  if (recorder_) recorder_(record);

  const int placement = made->viewPlacement;
  waitingList_[placement].push_back(made);
  ++numDialogsOpen;
  showNext(placement);
  viewedThisGame_[shown] = 1;
  return true;
}

// ----- Open dialogs --------------------------------------------------------------------------

void dialogManager::showNext(int placement) {
  if (placement < 0 || placement >= kNumPlacements) return;
  if (curDialog_[placement] || waitingList_[placement].empty()) return;
  if (const Ref<gameViewController> g = game()) g->busy = true;
  const Ref<dialog> next = waitingList_[placement].front();
  waitingList_[placement].pop_front();
  curDialog_[placement] = next;
  // Later content relies on the open running inside the request that made it.
  next->openDialog();
  curPlacement_ = placement;
}

void dialogManager::onWaitingDialogClose(int placement, const dialog& closing) {
  if (placement < 0 || placement >= kNumPlacements) return;
  // A dialog given up by a reset no longer counts here: its close must not free the slot or
  // lower the count of the game that came after it.
  if (curDialog_[placement].get() != &closing) return;
  curDialog_[placement].reset();
  --numDialogsOpen;
  // A move the close action started (a confirmed swap or undo) keeps the board busy until its
  // tiles have stopped and its search has run; the move's own end frees the board then.
  if (const Ref<gameViewController> g = game(); g && numDialogsOpen < 1 && g->numMatches < 1 && g->exchangesPlaying < 1)
    g->busy = false;
  showNext(placement);
}

void dialogManager::closeCurrent() {
  for (int p = 0; p < kNumPlacements; ++p)
    if (const Ref<dialog> d = curDialog_[p]) d->closeDialog();
}

Ref<dialog> dialogManager::currentDialog() const {
  for (const Ref<dialog>& d : curDialog_)
    if (d) return d;
  return nullptr;
}

Ref<dialog> dialogManager::currentDialog(int placement) const {
  if (placement < 0 || placement >= kNumPlacements) return nullptr;
  return curDialog_[placement];
}

Ref<BoardDialog> dialogManager::openDialog(int placement) const { return currentDialog(placement); }

bool dialogManager::canLookupWords() const {
  const Ref<dialog> d = currentDialog(curPlacement_);
  return !d || d->screen == dialognumber::kGameOverPanel || d->screen == dialognumber::kGameCompletedPanel;
}

std::string dialogManager::getNextTip() {
  if (tipList_.empty()) return "";
  const std::string tip =
      NSString::stringWithFormat(BGLocalizedString("menu_tipannounce"), tipList_[tipListIndex_ % tipList_.size()]);
  tipListIndex_ = (tipListIndex_ + 1) % tipList_.size();
  return tip;
}

bool dialogManager::viewedThisGame(int screen) const {
  return screen >= 0 && screen < kNumScreens && viewedThisGame_[screen];
}

std::size_t dialogManager::numWaiting(int placement) const {
  return placement >= 0 && placement < kNumPlacements ? waitingList_[placement].size() : 0;
}

// ----- Games ---------------------------------------------------------------------------------

void dialogManager::registerGame(const Ref<gameViewController>& g) {
  game_ = g;
  reset();
}

void dialogManager::reset() {
  // Open dialogs are given up, not closed: each still holds itself until its own close ends.
  for (auto& list : waitingList_) list.clear();
  for (auto& slot : curDialog_) slot.reset();
  viewedThisGame_.fill(0);
  numDialogsOpen = 0;
}

void dialogManager::saveState() const {
  NSUserDefaults::standardUserDefaults()->setObject_forKey(
      Value(Data(viewedThisGame_.begin(), viewedThisGame_.end())), kViewedKey);
}

void dialogManager::loadState() {
  const std::optional<Data> stored = NSUserDefaults::standardUserDefaults()->dataForKey(kViewedKey);
  if (!stored || stored->empty()) return;
  std::copy_n(stored->begin(), std::min(stored->size(), viewedThisGame_.size()), viewedThisGame_.begin());
}

// ----- Checkboxes ----------------------------------------------------------------------------

Ref<checkBoxControl> dialogManager::getCheckbox(const std::string& key) {
  if (checkboxRecorder_) checkboxRecorder_(key);
  if (forceTutorialOff) return alwaysOff_;
  Ref<checkBoxControl>& box = checkboxDict_[key];
  if (!box) box = checkBoxControl::initWithID_defaultValue(key, checkboxDefaultTicked(key));
  return box;
}

void dialogManager::resetCheckboxes() {
  // The toxic-tile warning's box survives: the player ticked it on purpose on its own screen.
  for (const std::string_view key : checkboxKeys())
    if (key != "checkbox_toxictile3wordsformed") getCheckbox(std::string(key))->reset();
}

// ----- Test hook -----------------------------------------------------------------------------

bool dialogManager::answer(int screen, bool ok) {
  for (const Ref<dialog>& d : curDialog_) {
    if (!d || d->screen != screen || d->isClosing) continue;
    const Ref<dialog> keep = d;
    if (!ok) keep->onClose = nullptr;
    keep->closeDialog();
    return true;
  }
  return false;
}
