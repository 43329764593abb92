// The game menus (63, and the two-player one, 90): mute, the two volume sliders, the word
// check's field and the statistics; and the menu's buttons with the other actions that open the
// store, the power plant and the two-player tutorials. Every way out of the menu saves the
// volumes, so the sliders' positions survive.
#include "DialogScreens.h"
#include "DialogServices.h"
#include "DialogSound.h"
#include "NSString.h"
#include "NSUserDefaults.h"
#include "board/gameViewController.h"
#include "dialogManager.h"
#include "economy/gigawattManager.h"
#include "economy/wordOfTheDayManager.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "common/AnalyticsFacade.h"
#include "common/ImageCache.h"
#include "sound/SoundFacade.h"
#include "board/DialogNumbers.h"

using dialogscreens::number;

namespace {
// The picture shows what a press will do, not the present state: while the sound is muted, the
// button carries the unmute image.
constexpr const char* kMutedImage = "wv-ui-iphone-btn-unmute.png";
constexpr const char* kSoundingImage = "wv-ui-iphone-btn-mute.png";


// The slider actions put their values in fields of the settings; this call is what saves them. It
// does nothing when there are no settings.
void saveVolumes() {
  if (const Ref<ResourceManager> settings = ResourceManager::instance()) settings->saveVolumeState();
}

// Gives a volume slider its action, its artwork and its starting position. A layout without the
// slider is accepted and skipped.
void prepareSlider(dialog& d, const Ref<UISlider>& slider, DialogAction action, float value) {
  if (!slider) return;
  d.bindAction(slider, action, UIControlEventValueChanged);
  slider->setThumbImage_forState(GetUIImageNamed("wv-ui-ipad-vert-menu-options-slider-handle.png"), UIControlStateNormal);
  // A left cap of 12 keeps the first 12 points of the track image unstretched and repeats the
  // column after them, so the rounded end keeps its shape at any slider width. The top cap of 0
  // means no stretching in height.
  if (const Ref<UIImage> low = GetUIImageNamed("wv-ui-ipad-vert-menu-options-slider-bg2.png"))
    slider->setMinimumTrackImage_forState(low->stretchableImageWithLeftCapWidth_topCapHeight(12, 0), UIControlStateNormal);
  if (const Ref<UIImage> high = GetUIImageNamed("wv-ui-ipad-vert-menu-options-slider-bg.png"))
    slider->setMaximumTrackImage_forState(high->stretchableImageWithLeftCapWidth_topCapHeight(12, 0), UIControlStateNormal);
  slider->setValue(value);
}
}  // namespace

namespace dialogscreens {

// Serves both menus: the sound controls, word field, best word and word count are common, and the
// screen number then picks the remaining rows. Without a game the statistics show zeros and the
// best word shows N/A.
void gameMenu(dialog& d) {
  const Ref<SoundFacade> engine = SoundFacade::sharedEngine();
  if (const Ref<UIButton> mute = d.gameMenu_muteButton())
    mute->setImage_forState(GetUIImageNamed(engine->mute() ? kMutedImage : kSoundingImage), UIControlStateNormal);
  const Ref<ResourceManager> settings = ResourceManager::instance();
  // The sliders start from the volumes held in the settings, which are the same fields that the
  // slider actions write. Without settings they start at 0.
  prepareSlider(d, d.sfxVolSlider(), DialogAction::sfxSliderAction, settings ? settings->sfxVolume : 0);
  prepareSlider(d, d.ambVolSlider(), DialogAction::ambSliderAction, settings ? settings->ambVolume : 0);
  // This shared pointer shares ownership with the dialog but points at its UITextFieldDelegate
  // base. The dialog must already be owned by a shared_ptr, or shared_from_this throws; the cast
  // matters because the base may sit at another address inside the object.
  if (const Ref<UITextField> field = d.searchForWord())
    field->setDelegate(std::shared_ptr<UITextFieldDelegate>(d.shared_from_this(), static_cast<UITextFieldDelegate*>(&d)));

  const Ref<gameViewController> g = d.game();
  const Ref<gameStateModel> gsm = g ? g->gsm : nullptr;
  const std::string best = gsm ? gsm->stat_highestScoredWordString() : std::string();
  d.setText(DialogOutlet::gameMenu_statsLabel_HSW_string, best.empty() ? "N/A" : NSString::uppercaseString(best));
  // The number comes first and the translated unit second, so a best word worth 42 reads as 42
  // followed by the text for menu_pts.
  d.setText(DialogOutlet::gameMenu_statsLabel_HSW_score,
            dialog::formatText("%i %@", {Value(gsm ? gsm->stat_highestScoredWord() : 0),
                                         Value(dialog::textForKey("menu_pts"))}));
  d.setText(DialogOutlet::gameMenu_statsLabel_numWordsWelded, number(gsm ? gsm->numWordsFormed() : 0));
  // Every number other than kGameMenuDialog takes the two-player branch.
  if (d.screen == dialognumber::kGameMenuDialog) {
    d.setText(DialogOutlet::gameMenu_statsLabel_numCascade, number(gsm ? gsm->stat_cascadedWordCount() : 0));
    d.setText(DialogOutlet::gameMenu_weldoftheday, NSString::uppercaseString(wordOfTheDayManager::instance()->todaysWord()));
    // This row's title reads "GIGAWATTS EARNED:".
    d.setText(DialogOutlet::gameMenu_statsLabel_longestCascade, number(gsm ? gsm->stat_gigawattsEarned() : 0));
    d.setText(DialogOutlet::gameMenu_statsLabel_numHotTiles, number(gsm ? gsm->stat_brokenTilesCleared() : 0));
    d.setText(DialogOutlet::gameMenu_statsLabel_numBrokenTiles, number(gsm ? gsm->stat_anchorTilesCleared() : 0));
    // Only ever hidden: the desktop offers no cloud button of its own.
    if (gameType() != gameStateModel::kNormal) d.setHidden(DialogOutlet::gameMenu_iCloudButton, true);
  } else {
    // These two figures come from the params, so the caller must compute and pass them when it
    // opens the menu.
    d.setText(DialogOutlet::gameMenu_statsLabel_numGigawatts, number(d.paramInt("numGigawatts")));
    d.setText(DialogOutlet::gameMenu_statsLabel_numWordsWeldedOpponent, number(d.paramInt("numWordsWeldedOpponent")));
  }
}
}  // namespace dialogscreens

// ----- The menu's buttons ------------------------------------------------------------------------

void dialog::doGameMenu_ReturnToGame() {
  dialogsound::playClick("nextButton.caf");
  // Saved before closing, while the slider values are the ones the player has just left.
  saveVolumes();
  closeDialog();
}

void dialog::doGameMenu_QuitGame() {
  // Quitting or closing may drop the other references to this dialog, and its members are still
  // used after doQuit. This reference keeps it alive to the end of the method.
  const Ref<dialog> keep = self();
  dialogsound::playClick("backButton.caf");
  if (const Ref<gameViewController> g = game()) g->doQuit();
  // Set before closeDialog, so that the setting is already in place when the close begins.
  animateClose = false;
  saveVolumes();
  closeDialog();
}

void dialog::doGameMenu_ScoringRules() {
  AnalyticsFacade::logEvent("Game_Scoring_T");
  AnalyticsFacade::logEvent("Game_Scoring_S");
  saveVolumes();
  // Fetched before the close, so the next screen can be opened afterwards without asking the
  // closed dialog for its manager.
  const Ref<dialogManager> m = master();
  closeDialog();
  if (m) m->showScreen_withParams_onOpen_onClose_animate(dialognumber::kScoringDialog, Value(), nullptr, nullptr, false);
}

void dialog::doGameMenu_Tutorial() {
  AnalyticsFacade::logEvent("Game_Tutorial_T");
  AnalyticsFacade::logEvent("Game_Tutorial_S");
  // Slides in on the phone only; the desktop shows it in place.
  if (const Ref<dialogManager> m = master()) m->showScreen_withParams_onOpen_onClose_animate(dialognumber::kTutorialGuideInGame, Value(), nullptr, nullptr, false);
  // Here the guide is opened first and the menu closed after it, the reverse of the scoring rules
  // above.
  saveVolumes();
  closeDialog();
}

void dialog::doGameMenu_Restart() {
  // The menu neither closes nor saves here. It hands over restartOK together with itself as the
  // close delegate, so it has to stay around until the confirmation has been answered.
  if (const Ref<dialogManager> m = master())
    m->showScreen_withParams_onOpen_onClose_closeDelegate(dialognumber::kRestartDialog, Value(), nullptr, dialogSelector(&dialog::restartOK), self());
}

void dialog::doGameMenu_pushToCloud() {
  AnalyticsFacade::logEvent("Pressed PushToCloud");
  AnalyticsFacade::logEvent("Game_PushedCloud_T");
  AnalyticsFacade::logEvent("Game_PushedCloud_S");
  if (const Ref<dialogManager> m = master())
    m->showScreen_withParams_onOpen_onClose_closeDelegate(dialognumber::kPushToCloudDialog, Value(), nullptr, dialogSelector(&dialog::pushToCloud), self());
}

void dialog::pushToCloud() {
  const Ref<ResourceManager> settings = ResourceManager::instance();
  if (!settings) return;
  // The push finishes through a callback, and the player may have closed the menu by then. A weak
  // reference lets the callback notice that and do nothing, where a strong one would keep the
  // dialog alive for the whole push.
  const WeakRef<dialog> weak = self();
  settings->pushToCloud([weak] {
    // Holding the locked reference for the length of the callback keeps the dialog valid through
    // doQuit and closeDialog.
    const Ref<dialog> d = weak.lock();
    if (!d) return;
    if (const Ref<gameViewController> g = d->game()) g->doQuit();
    d->animateClose = false;
    saveVolumes();
    d->closeDialog();
  });
}

void dialog::doGameMenu_mute() {
  const Ref<SoundFacade> engine = SoundFacade::sharedEngine();
  // The new state is worked out once and then given to the engine, the picture and the stored
  // default, so that the three agree. If the engine was sounding, muted is true, the unmute image
  // appears and 1 is stored.
  const bool muted = !engine->mute();
  engine->setMute(muted);
  if (const Ref<UIButton> button = gameMenu_muteButton())
    button->setImage_forState(GetUIImageNamed(muted ? kMutedImage : kSoundingImage), UIControlStateNormal);
  const Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
  defaults->setInteger_forKey(muted ? 1 : 0, "muteSoundEffects");
  defaults->synchronizeBehind();
}

void dialog::sfxSliderAction(UIControl*) {
  const Ref<UISlider> slider = sfxVolSlider();
  if (!slider) return;
  // Two writes for two purposes: the settings field is what saveVolumes later saves, and the
  // engine call below changes the sound at once, while the slider is still moving.
  if (const Ref<ResourceManager> settings = ResourceManager::instance()) settings->sfxVolume = slider->value();
  SoundFacade::sharedEngine()->setEffectsVolume(slider->value());
}

void dialog::ambSliderAction(UIControl*) {
  const Ref<UISlider> slider = ambVolSlider();
  if (!slider) return;
  if (const Ref<ResourceManager> settings = ResourceManager::instance()) settings->ambVolume = slider->value();
  // Same pairing as for the effects slider, but aimed at the engine's background volume.
  SoundFacade::sharedEngine()->setBgEffectsVolume(slider->value());
}

void dialog::doGameMenu_Tweak() {}

void dialog::doVuroQuestion() {
  AnalyticsFacade::logEvent("WeldofDayQuestion");
  // Read once and used for both params, so the word and its reward belong together. weldOfTheDay
  // reads them back under the same two key names, so a rename has to be made in both places.
  const std::string word = wordOfTheDayManager::instance()->todaysWord();
  Value params;
  params.setObjectForKey(Value(word), Value("todaysWord"));
  params.setObjectForKey(Value(wordOfTheDayManager::creditsForWord(word)), Value("creditGigaWatts"));
  if (const Ref<dialogManager> m = master()) m->showScreen_withParams(dialognumber::kWordOfTheDayQuestion, params);
}

// ----- Power plant and store ---------------------------------------------------------------------

namespace {
void logPowerPlant() {
  AnalyticsFacade::logEvent("Game_LaunchPowerPlant_T");
  AnalyticsFacade::logEvent("Game_Launch_PowerPlant_S");
}
}  // namespace

void dialog::doPowerplant() {
  logPowerPlant();
  gigawattManager::instance()->showPowerPlant();
}

void dialog::doPowerplantDismiss() {
  logPowerPlant();
  // This dialog is closed before the power plant opens; doPowerplant opens it and leaves the
  // dialog up.
  closeDialog();
  gigawattManager::instance()->showPowerPlant();
}

void dialog::doGameMenu_store() {
  AnalyticsFacade::logEvent("GameMenu_LaunchStore_T");
  AnalyticsFacade::logEvent("GameMenu_LaunchStore_S");
  gigawattManager::instance()->showStore();
}

void dialog::doGame_store() {
  AnalyticsFacade::logEvent("GameDialog_LaunchStore_T");
  AnalyticsFacade::logEvent("GameDialog_LaunchStore_S");
  // Cleared before closing, so that the callback meant for an ordinary close is not there to run
  // when the player goes to the store instead.
  onClose = nullptr;
  closeDialog();
  gigawattManager::instance()->showStore();
}

// ----- Links to other windows --------------------------------------------------------------------

void dialog::doJumpSwapTutorial() {
  // This dialog is left open: the tutorial is requested from the manager and nothing here closes.
  if (const Ref<dialogManager> m = master()) m->showScreen(dialognumber::kJumpSwapTutorial2P);
}
void dialog::doGroupSwapTutorial() {
  if (const Ref<dialogManager> m = master()) m->showScreen(dialognumber::kGroupSwapTutorial2P);
}
void dialog::doReverseSwapTutorial() {
  if (const Ref<dialogManager> m = master()) m->showScreen(dialognumber::kReverseSwapTutorial2P);
}

void dialog::doGCInviteFriendBtn(UIControl*) {
  const Value& player = params_["remotePlayerToMaybeInvite"];
  // The type is tested before the string is read, so a missing, non-string or empty player brings
  // up no friend request.
  if (player.isString() && !player.string().empty()) DialogServices::current().presentFriendRequest(player.string());
}

void dialog::doFeedBackForm() { DialogServices::current().openFeedbackForm(); }
