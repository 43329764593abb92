// The options menu: volumes, mute, no dimming, Game Center, the tutorials, and the reset.
#include "NSUserDefaults.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "dialogs/dialogManager.h"
#include "economy/wordOfTheDayManager.h"
#include "gamecenter/GameKitHelper.h"
#include "mainMenuViewController.h"
#include "menu/MenuRecord.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/playerManager.h"
#include "common/Localization.h"
#include "common/UIImageMac.h"
#include "sound/SoundFacade.h"

using menu::Slot;

namespace {
// Keys the reset keeps: the Gigawatt balance and purchases, the recorded version, and what the
// web view stores for itself.
bool survivesReset(const std::string& key) {
  // "WebKit" may stand anywhere in the key, but the other three names must match whole:
  // "gigawatts" is kept, while a key such as "gigawattsSpent" would be removed.
  return key.find("WebKit") != std::string::npos || key == "currentVersion" || key == "gigawatts" ||
         key == "powerPlantPurchases";
}
}  // namespace

// Fills the controls from the current settings rather than from what they last showed, which is
// why doOptions_HOME calls it before each move to the options menu. A control missing from the
// layout is skipped.
void mainMenuViewController::loadOptionControls() {
  const auto handle = UIImageMac::macImageNamed("wv-ui-ipad-vert-menu-options-slider-handle.png");
  const auto minTrack = UIImageMac::macImageNamed("wv-ui-ipad-vert-menu-options-slider-bg2.png");
  const auto maxTrack = UIImageMac::macImageNamed("wv-ui-ipad-vert-menu-options-slider-bg.png");
  struct SliderSetUp {
    Slot slot;
    float value;
  };
  // With no resource manager to ask, both sliders stand at 0.5.
  const SliderSetUp sliders[] = {
      {Slot::sfxVolSlider, g_ResManager ? g_ResManager->sfxVolume : 0.5f},
      {Slot::ambVolSlider, g_ResManager ? g_ResManager->ambVolume : 0.5f}};
  for (const auto& s : sliders) {
    auto slider = outlet<UISlider>(s.slot);
    if (!slider) continue;
    if (handle) slider->setThumbImage_forState(handle, UIControlStateNormal);
    // The left cap of 12 keeps the ends of the track undistorted while its middle widens; a top
    // cap of 0 leaves the height unstretched.
    if (minTrack) slider->setMinimumTrackImage_forState(minTrack->stretchableImageWithLeftCapWidth_topCapHeight(12, 0), UIControlStateNormal);
    if (maxTrack) slider->setMaximumTrackImage_forState(maxTrack->stretchableImageWithLeftCapWidth_topCapHeight(12, 0), UIControlStateNormal);
    slider->setValue(s.value);
  }
  if (auto noDim = button(Slot::noScreenDimButton)) {
    noDim->setSelected(g_ResManager && g_ResManager->noScreenDim);
  }
  // Selected means off on this button: it lights when Game Center is not wanted.
  // gameCenterButtonAction relies on the same inversion.
  if (auto gc = button(Slot::gameCenterButton)) {
    gc->setSelected(!GameKitHelper::wantsGameCenter());
  }
}

// The controls are used here without a null check, so the layout must be loaded first.
// shared_from_this also needs the controller to be owned by a shared pointer already.
void mainMenuViewController::bindOptionControls() {
  const auto self = std::static_pointer_cast<mainMenuViewController>(shared_from_this());
  outlet<UISlider>(Slot::sfxVolSlider)
      ->addTarget_action_forControlEvents(self, &mainMenuViewController::sfxSliderAction, UIControlEventValueChanged);
  outlet<UISlider>(Slot::ambVolSlider)
      ->addTarget_action_forControlEvents(self, &mainMenuViewController::ambSliderAction, UIControlEventValueChanged);
  button(Slot::noScreenDimButton)
      ->addTarget_action_forControlEvents(self, &mainMenuViewController::noScreenDimButtonAction, UIControlEventTouchUpInside);
  button(Slot::gameCenterButton)
      ->addTarget_action_forControlEvents(self, &mainMenuViewController::gameCenterButtonAction, UIControlEventTouchUpInside);
}

void mainMenuViewController::doOptions_HOME() {
  // busy_ is set while a game start is pending, and leaving the home menu in that delay would move
  // the screen under the starting game.
  if (busy_) return;
  MenuRecord::logEvent("Home_Options");
  loadOptionControls();
  changeMenu_fromRight_animated(kOptions, true, true);
}

void mainMenuViewController::sfxSliderAction(UIControl*) {
  // The value comes from the outlet and not from the sender, so resetGame can call this handler
  // with a null argument to push the slider's value to the sound engine.
  const float value = outlet<UISlider>(Slot::sfxVolSlider)->value();
  if (g_ResManager) g_ResManager->sfxVolume = value;
  SoundFacade::sharedEngine()->setEffectsVolume(value);
}

void mainMenuViewController::ambSliderAction(UIControl*) {
  const float value = outlet<UISlider>(Slot::ambVolSlider)->value();
  if (g_ResManager) g_ResManager->ambVolume = value;
  SoundFacade::sharedEngine()->setBgEffectsVolume(value);
}

void mainMenuViewController::noScreenDimButtonAction(UIControl*) {
  auto toggle = button(Slot::noScreenDimButton);
  // The button is flipped first and then read back, so the stored setting and the idle timer both
  // follow its new state. A disabled idle timer keeps the screen from dimming.
  toggle->setSelected(!toggle->isSelected());
  if (g_ResManager) g_ResManager->noScreenDim = toggle->isSelected();
  UIApplication::sharedApplication()->setIdleTimerDisabled(toggle->isSelected());
}

void mainMenuViewController::gameCenterButtonAction(UIControl*) {
  auto toggle = button(Slot::gameCenterButton);
  toggle->setSelected(!toggle->isSelected());
  // The stored value is the opposite of the button: a press that turns it from unselected to
  // selected writes false.
  NSUserDefaults::standardUserDefaults()->setBool_forKey(!toggle->isSelected(), "wantsGameCenter");
}

void mainMenuViewController::doMute_OPTIONS() {
  auto engine = SoundFacade::sharedEngine();
  engine->setMute(!engine->mute());
  // The picture is chosen from the engine's state after the change, so the button shows what the
  // engine reports and not what was asked of it.
  button(Slot::OPTIONS_muteButton)
      ->setImage_forState(UIImageMac::macImageNamed(engine->mute() ? "mute-button-ipad-muted-24.png"
                                                                   : "mute-button-ipad-unmuted-24.png"),
                          UIControlStateNormal);
  MenuRecord::logEvent("Options_Mute");
}

void mainMenuViewController::doToggleVUROOfDay_OPTIONS() {
  auto words = wordOfTheDayManager::instance();
  words->setVuroOfTheDay_OPTION(!words->vuroOfTheDay_OPTION());
  MenuRecord::logEvent("Options_ToggleVUROOfDay");
}

void mainMenuViewController::doReactivateTutorial_OPTIONS() {
  MenuRecord::logEvent("Options_ReactivateTutorial");
  dialogManager::instance()->resetCheckboxes();
  // The button itself shows no change: the player is told that the tutorials are back.
  UIAlertView::create(getTranslation("alert_tutorials_on_title"), getTranslation("alert_tutorials_on_msg"), nullptr,
                      getTranslation("menu_ok1"), {})
      ->show();
}

void mainMenuViewController::doHome_OPTIONS() {
  MenuRecord::logEvent("Home_Options");
  // The slider handlers only set the volume fields as the thumb moves; the save is asked for once,
  // on the way out.
  if (g_ResManager) g_ResManager->saveVolumeState();
  changeMenu_fromRight_animated(kHome, false, true);
}

void mainMenuViewController::doResetGame_OPTIONS() {
  MenuRecord::logEvent("Options_Reset");
  // Nothing is erased here: the alert only asks, and its tag tells the answer apart from those of
  // other alerts. The erasing itself is in resetGame.
  showAlert_tag("alert_reset_msg", "menu_reset", kResetAlertTag);
}

// The order matters: the stored defaults go first, then the model reloads, and only then are the
// controls set, since they take their values from the reloaded model.
void mainMenuViewController::resetGame() {
  auto defaults = NSUserDefaults::standardUserDefaults();
  for (const auto& [key, value] : defaults->dictionaryRepresentation())
    if (!survivesReset(key.stringValue())) defaults->removeObjectForKey(key.stringValue());
  defaults->synchronizeBehind();
  if (g_ResManager) g_ResManager->loadDiskData();
  for (Slot s : {Slot::sfxVolSlider, Slot::ambVolSlider})
    if (auto slider = outlet<UISlider>(s))
      slider->setValue(g_ResManager ? (s == Slot::sfxVolSlider ? g_ResManager->sfxVolume : g_ResManager->ambVolume) : 0.5f);
  // Setting a slider's value in code sends no value-changed event, so both handlers are called by
  // hand to bring the sound engine to the reset volumes.
  sfxSliderAction(nullptr);
  ambSliderAction(nullptr);
  const bool noDim = g_ResManager && g_ResManager->noScreenDim;
  button(Slot::noScreenDimButton)->setSelected(noDim);
  UIApplication::sharedApplication()->setIdleTimerDisabled(noDim);
  button(Slot::gameCenterButton)->setSelected(!GameKitHelper::wantsGameCenter());
  // The loop above already removed this key; removing it again after the reload also covers a
  // value stored in between.
  defaults->removeObjectForKey("highScores");
  if (g_ResManager) {
    g_ResManager->highScores().records.clear();
    // Empty braces clear every flag, which locks the bonus modes. setBonusButtons must follow,
    // because it picks its pictures from these flags.
    g_ResManager->bonusModeEnabled = {};
  }
  setBonusButtons();
  gameManager::instance()->reset();
  playerManager::instance()->reset();
}
