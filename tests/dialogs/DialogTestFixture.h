#pragma once
// A fixture for the dialog system: the shell's (a fresh game folder, the built bundle, a manual
// clock, a window, no sound device), a fresh dialog manager, and a stand-in game screen with the
// three dialog layers at the 1440 × 810 design size. A small layout builder gives every screen a
// root the size of a panel with an OK and a cancel button and a checkbox, so that opening,
// sliding and answering can be watched without the real layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../shell/ShellTestFixture.h"
#include "NSTimer.h"
#include "PerformRequests.h"
#include "RandomSource.h"
#include "UIFont.h"
#include "UIViewAnimator.h"
#include "UIWindow.h"
#include "board/gameViewController.h"
#include "dialogs/DialogScreenTable.h"
#include "dialogs/dialog.h"
#include "dialogs/dialogManager.h"
#include "model/ResourceManager.h"
#include "common/ImageCache.h"
#include "common/RedBorderedButton.h"
#include "common/passthroughView.h"

namespace dialogtest {

constexpr CGRect kDesign = {{0, 0}, {1440, 810}};
constexpr CGRect kPanel = {{0, 0}, {768, 760}};

// A screen's params from key-value pairs.
inline Value params(std::initializer_list<std::pair<const char*, Value>> entries) {
  Value p;
  for (const auto& [key, value] : entries) p.setObjectForKey(value, Value(key));
  return p;
}
// A label's text, or "<none>" for an absent label.
inline std::string text(const Ref<UILabel>& label) { return label ? label->text() : "<none>"; }

// The game screen as the dialogs see it: its view and the three layers over the board.
class StandInGame : public gameViewController {
 public:
  template <class Game = StandInGame>
  static Ref<Game> make() {
    auto g = std::make_shared<Game>();
    g->init();
    g->view();
    made().push_back(g);
    return g;
  }
  // The game's repeating timer holds the game until its clean-up stops it; a test's games are
  // let go by stopping their timers at the test's end.
  static void stopAll() {
    for (const WeakRef<gameViewController>& made : made())
      if (const Ref<gameViewController> g = made.lock())
        if (g->theTimer) g->theTimer->invalidate();
    made().clear();
  }
  void loadView() override {
    setView(UIView::create(kDesign));
    panelView = passthroughView::create(kDesign);
    subPanelView = passthroughView::create(kDesign);
    alertView = passthroughView::create(kDesign);
    view()->addSubview(panelView);
    view()->addSubview(subPanelView);
    view()->addSubview(alertView);
  }
  // Records the callbacks that run on the game.
  void onCloseAction() { actions.push_back("onClose"); }
  void onOpenAction() { actions.push_back("onOpen"); }
  void buttonAction(const std::string& key) { actions.push_back(key); }
  std::vector<std::string> actions;

 private:
  static std::vector<WeakRef<gameViewController>>& made() {
    static std::vector<WeakRef<gameViewController>> games;
    return games;
  }
};

// A root for every screen with a layout; OK, cancel and the checkbox bound as the layouts do.
inline void buildTestLayout(dialog& d) {
  const Ref<UIView> root = UIView::create(kPanel);
  const Ref<UILabel> text = UILabel::create(CGRectMake(100, 200, 500, 40));
  text->setFont(UIFont::fontWithName_size("Helvetica", 21));
  root->addSubview(text);
  const Ref<UIButton> ok = UIButton::buttonWithType(UIButtonTypeCustom);
  ok->setFrame(CGRectMake(300, 500, 160, 60));
  ok->setTitle_forState("OK", UIControlStateNormal);
  root->addSubview(ok);
  const Ref<UIButton> cancel = UIButton::buttonWithType(UIButtonTypeCustom);
  cancel->setFrame(CGRectMake(100, 500, 160, 60));
  root->addSubview(cancel);
  const Ref<UIButton> box = UIButton::buttonWithType(UIButtonTypeCustom);
  box->setFrame(CGRectMake(100, 600, 40, 40));
  root->addSubview(box);
  d.setSubview(root);
  d.setOutlet(DialogOutlet::alert_genericText, text);
  d.setOutlet(DialogOutlet::alert_OKButton, ok);
  d.setOutlet(DialogOutlet::alert_checkBox, box);
  d.bindAction(ok, DialogAction::doAlertOK, UIControlEventTouchUpInside);
  d.bindAction(cancel, DialogAction::doAlertCANCEL, UIControlEventTouchUpInside);
}

// A card as the layouts make them: the dialog background, a title, a text, a red-bordered OK
// and the do-not-show-again box.
inline void buildCardLayout(dialog& d) {
  const bool alert = d.viewPlacement == 2;
  const Ref<UIView> root = UIView::create(alert ? CGRectMake(0, 0, 768, 1024) : kPanel);
  const CGRect cardFrame = alert ? CGRectMake(172, 269, 425, 430) : CGRectMake(84, 60, 600, 640);
  const Ref<UIImageView> card = UIImageView::create(cardFrame);
  card->setImage(GetUIImageNamed("wv-dialog-bg.png"));
  root->addSubview(card);
  const Ref<UILabel> header = UILabel::create(CGRectMake(cardFrame.origin.x + 20, cardFrame.origin.y + 30,
                                                         cardFrame.size.width - 40, 50));
  header->setTextAlignment(UITextAlignmentCenter);
  // Dark ink, as the real layouts write on the card's light face.
  header->setTextColor(UIColor::blackColor());
  header->setFont(UIFont::fontWithName_size("Helvetica", 34));
  header->setText(alert ? "ARE YOU SURE?" : "LEVEL 3 COMPLETE");
  root->addSubview(header);
  const Ref<UILabel> text = UILabel::create(CGRectMake(cardFrame.origin.x + 30, cardFrame.origin.y + 110,
                                                       cardFrame.size.width - 60, 120));
  text->setNumberOfLines(3);
  text->setTextAlignment(UITextAlignmentCenter);
  text->setTextColor(UIColor::blackColor());
  text->setFont(UIFont::fontWithName_size("Helvetica", 22));
  text->setText(alert ? "USE THE WRENCH FOR 2 GIGAWATTS?" : "NEW BOARD BONUS: 1,250 POINTS\nSWAPS: 12   JUMP SWAPS: 2");
  root->addSubview(text);
  const Ref<UIButton> ok = UIButton::buttonWithType(UIButtonTypeCustom);
  ok->setFrame(CGRectMake(cardFrame.origin.x + cardFrame.size.width / 2 - 90,
                          cardFrame.origin.y + cardFrame.size.height - 110, 180, 60));
  ok->setTitle_forState("OK", UIControlStateNormal);
  RedBorderedButton::makeRedBorderedButton(*ok);
  root->addSubview(ok);
  const Ref<UIButton> box = UIButton::buttonWithType(UIButtonTypeCustom);
  box->setFrame(CGRectMake(cardFrame.origin.x + 30, cardFrame.origin.y + cardFrame.size.height - 45, 30, 30));
  root->addSubview(box);
  d.setSubview(root);
  d.setOutlet(DialogOutlet::alert_genericText_header, header);
  d.setOutlet(DialogOutlet::alert_genericText, text);
  d.setOutlet(DialogOutlet::alert_OKButton, ok);
  d.setOutlet(DialogOutlet::alert_checkBox, box);
  d.bindAction(ok, DialogAction::doAlertOK, UIControlEventTouchUpInside);
  d.bindCheckbox(alert ? "checkbox_confirmWrenchUse" : "checkbox_5_gaps");
}

class DialogTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A small time, so that frame ticks land on a slide's end exactly.
    clock_->set(1000);
    RandomSource::seed(7);
    g_ResManager = std::make_shared<ResourceManager>();
    g_ResManager->preferencesSelected = 5;
    g_ResManager->tipList = {"tip A", "tip B", "tip C"};
    dialogManager::resetInstanceForTesting();
    // Board screens register with the shared dialog manager, as start-up wires them.
    dialogManager::installAsBoardDialogs();
    dialog::setLayoutBuilder(&buildTestLayout);
    manager = dialogManager::instance();
    game = StandInGame::make();
    window_->setRootViewController(game);
    manager->registerGame(game);
  }

  void TearDown() override {
    // Dialogs still open would be given up by the reset below and, as in the game, live on
    // until a close that never comes: close them, and the ones waiting behind them. Open ones
    // close before any animation is finished: a panel's own endless animations end with its close.
    manager->closeCurrent();
    // Dialogs still open would be given up by the reset below and, as in the game, live on
    // until a close that never comes: close them, and the ones waiting behind them.
    for (UIViewAnimator::shared().finishAll(); manager->currentDialog(); UIViewAnimator::shared().finishAll())
      manager->closeCurrent();
    loop().cancelAll();
    manager->registerGame(nullptr);
    dialog::setLayoutBuilder(nullptr);
    dialogManager::resetInstanceForTesting();
    g_ResManager.reset();
    game.reset();
    StandInGame::stopAll();
    ShellTest::TearDown();
  }

  // A fresh manager for the game with every do-not-show-again box unticked, so that any screen
  // shows; answers the row of the screen a number shows, or none when it is refused outright.
  const DialogScreenRow* freshManagerFor(unsigned screen) {
    for (const std::string_view key : checkboxKeys())
      NSUserDefaults::standardUserDefaults()->setInteger_forKey(1, std::string(key));
    dialogManager::resetInstanceForTesting();
    manager = dialogManager::instance();
    manager->registerGame(game);
    const DialogScreenRow* row = dialogScreenRow(screen >= 21 && screen <= 23 ? screen - 3 : screen);
    return row && !(row->flags & kNoDesktopLayout) ? row : nullptr;
  }

  static DialogSelector closeOnGame() { return dialogSelector(&StandInGame::onCloseAction); }
  bool request(unsigned screen, bool animate = true) {
    return manager->showScreen_withParams_onOpen_onClose_animate(screen, Value(), nullptr, closeOnGame(), animate);
  }

  Ref<dialogManager> manager;
  Ref<StandInGame> game;
};
}  // namespace dialogtest
