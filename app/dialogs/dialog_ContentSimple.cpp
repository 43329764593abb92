// The screens whose content is one row of a table: the do-not-show-again box (bound even where
// hidden; a layout without a box only asks for its key), a header, a text plain, formatted with
// integer params in the listed order, or taken unchanged from the params, and the OK button's
// place. Also the small one-player screens whose text depends on the game type.
#include <algorithm>
#include <cmath>
#include <array>
#include <string>
#include <string_view>

#include "DialogScreens.h"
#include "NSString.h"
#include "NSStringFormat.h"
#include "UIMetalPlate.h"
#include "UIViewAnimator.h"
#include "board/gameViewController.h"
#include "dialogManager.h"
#include "economy/wordOfTheDayManager.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "common/AnalyticsFacade.h"
#include "common/imgAnimView.h"
#include "board/DialogNumbers.h"

namespace dialogscreens {
namespace {
// AsLaidOut leaves the hidden state as the layout has it, while Shown and Hidden set it for the
// box and its label together. This is independent of whether a key is bound: the row for screen 1
// is Hidden and still binds checkbox_never_upgraded.
enum class Box : std::uint8_t { AsLaidOut, Shown, Hidden };
// Picks where textOf gets the string. None means the label is not touched, so wording already in
// the layout stays instead of being replaced by an empty string.
enum class Text : std::uint8_t { None, Plain, Formatted, FromParam };

// One row of the table. The defaults mean "leave this part alone", so a row names just what
// differs from its layout. Designated initializers must follow the declaration order of the
// fields, so moving a field here breaks the rows that name it out of turn. The string_views point
// at literals, which live as long as the program.
struct SimpleScreen {
  int screen;
  // Empty means that no checkbox is bound for this screen.
  std::string_view box = {};
  Box boxVisibility = Box::AsLaidOut;
  Text kind = Text::None;
  // The key (Plain, Formatted) or the param's key (FromParam).
  std::string_view text = {};
  // A key to be translated, not the text itself; empty leaves the header outlet as it is.
  std::string_view header = {};
  // Integer params passed to a formatted text, in this order.
  std::array<std::string_view, 3> args = {};
  bool okCentred = false;
  bool leftAligned = false;
};

// Names under which the caller must have put the integers in the dialog's params. Rows list them
// in the order their text consumes them, so screen 3 passes price then watts, while screen 7
// passes watts then price.
constexpr std::string_view kPrice = "gigawattPrice", kWatts = "numAvailableWatts", kNext = "nextPurchase";

// The lookup goes by the screen field and not by position, so gaps in the numbers are fine; 11,
// for instance, has no row. If a number appeared twice, the earlier row would win.
constexpr SimpleScreen kScreens[] = {
    {.screen = 0, .box = "checkbox_wrench_intro"},
    {.screen = 1, .box = "checkbox_never_upgraded", .boxVisibility = Box::Hidden, .kind = Text::Plain, .text = "alert_PP_noGW"},
    {.screen = 2, .box = "checkbox_5_gaps", .kind = Text::Formatted, .text = "alert_wrenchremind"},
    {.screen = 3, .box = "checkbox_1swapRemaining", .kind = Text::Formatted, .text = "alert_GWdeplete", .args = {kPrice, kWatts}},
    {.screen = 4, .box = "checkbox_confirmWrenchUse", .boxVisibility = Box::Shown, .kind = Text::Plain, .text = "alert_usewrench"},
    {.screen = 5, .box = "checkbox_introGWtile"},
    {.screen = 6, .box = "checkbox_wrenches_remain", .kind = Text::Plain, .text = "alert_wrenchfull"},
    // The key is the English sentence itself.
    {.screen = 7, .kind = Text::Formatted,
     .text = "YOU ONLY HAVE %i GIGAWATTS AVAILABLE.  THIS ACTION REQUIRES %i GIGAWATTS.", .args = {kWatts, kPrice}},
    {.screen = 8, .box = "checkbox_confirmtweet", .boxVisibility = Box::Shown, .kind = Text::FromParam, .text = "msgText"},
    {.screen = 9, .boxVisibility = Box::Hidden, .kind = Text::FromParam, .text = "msgText"},
    {.screen = 10, .box = "checkbox_diagonalAlert", .boxVisibility = Box::Hidden, .kind = Text::Plain, .text = "alert_olderdevice", .okCentred = true},
    {.screen = 12, .kind = Text::Plain, .text = "menu_wordlist"},
    {.screen = 13, .box = "checkbox_sandboxIntroAlert"},
    {.screen = 14, .box = "checkbox_brokenchallengeIntroAlert"},
    {.screen = 15, .box = "checkbox_introMultiplier3x"},
    {.screen = 16, .box = "checkbox_introMultiplier4x"},
    {.screen = 17, .box = "checkbox_toxicTutorial"},
    {.screen = 36, .kind = Text::Formatted, .text = "alert_wrenchactivate", .args = {kPrice, kWatts, kNext}},
    {.screen = 38, .kind = Text::Formatted, .text = "alert_noAS_useGW", .args = {kPrice, kWatts, kNext}},
    {.screen = 39, .boxVisibility = Box::Hidden, .kind = Text::Formatted, .text = "alert_noAS", .args = {kPrice}, .okCentred = true},
    {.screen = 40, .kind = Text::Formatted, .text = "alert_basicisr", .header = "isr_header", .args = {kPrice, kNext}},
    {.screen = 41, .kind = Text::Formatted, .text = "alert_specialisr", .header = "isr_header", .args = {kPrice, kNext}},
    {.screen = 44, .boxVisibility = Box::Hidden, .kind = Text::Plain, .text = "alert_undofail", .header = "undo_header", .okCentred = true},
    {.screen = 45, .box = "checkbox_deadspaceAlert", .kind = Text::Plain, .text = "alert_brokentap"},
    {.screen = 46, .box = "checkbox_lowswapsAlert", .kind = Text::Plain, .text = "alert_nobasicswaps"},
    {.screen = 47, .box = "checkbox_lowswapsAlert_jump", .boxVisibility = Box::Shown, .kind = Text::Plain, .text = "alert_jumpwarn"},
    {.screen = 48, .box = "checkbox_lowswapsAlert_jumpwarning", .kind = Text::Plain, .text = "alert_usejump"},
    {.screen = 49, .box = "checkbox_15swapsAlert"},
    {.screen = 50, .box = "checkbox_5swapsAlert"},
    {.screen = 51, .box = "checkbox_diagonalAlert", .kind = Text::Plain, .text = "alert_diagonal"},
    {.screen = 52, .box = "checkbox_newSwapsAlert", .kind = Text::Plain, .text = "alert_earnedswaps"},
    {.screen = 53, .box = "checkbox_usedFirstGroupSwapAlert", .kind = Text::Plain, .text = "alert_groupused", .leftAligned = true},
    {.screen = 54, .box = "checkbox_usedFirstReverseSwapAlert", .kind = Text::Plain, .text = "alert_reverseused", .leftAligned = true},
    {.screen = 55, .box = "checkbox_usedFirstJumpSwapAlert", .kind = Text::Plain, .text = "alert_jumpused", .leftAligned = true},
    {.screen = 56, .box = "checkbox_tier4"},
    {.screen = 57, .kind = Text::Plain, .text = "menu_quit"},
    {.screen = 58, .kind = Text::Plain, .text = "menu_restart"},
    {.screen = 59, .kind = Text::Plain, .text = "menu_restart"},
    {.screen = 60, .box = "checkbox_firstlookupAlert", .kind = Text::Plain, .text = "alert_firstword"},
    {.screen = 62, .box = "checkbox_noReverseSwapsAlert", .kind = Text::Plain, .text = "alert_noreverse"},
    {.screen = 68, .boxVisibility = Box::Hidden, .kind = Text::Plain, .text = "menu_modelocked", .okCentred = true},
    {.screen = 69, .kind = Text::Plain, .text = "alert_pushicloud"},
    {.screen = 70, .boxVisibility = Box::Hidden, .kind = Text::Plain, .text = "menu_icloudfail"},
    {.screen = 72, .boxVisibility = Box::Hidden, .kind = Text::Plain, .text = "menu_brokenlocked", .okCentred = true},
    {.screen = 73, .boxVisibility = Box::Hidden, .kind = Text::Plain, .text = "menu_sandboxlocked", .okCentred = true},
    {.screen = 75, .box = "checkbox_toxictile3wordsformed"},
    {.screen = 79, .box = "checkbox_showquickmatchconfirm_2P", .boxVisibility = Box::Shown, .kind = Text::Plain, .text = "alert_quickmatch_confirm_2P"},
    {.screen = 80, .box = "checkbox_nobasicswaps_2P", .kind = Text::Plain, .text = "alert_nobasicswaps_2P"},
    {.screen = 82, .box = "checkbox_facebooknudge", .kind = Text::Plain, .text = "alert_facebooknudge"},
    {.screen = 84, .kind = Text::Plain, .text = "alert_upgrade_2P"},
    // The two-player game chooses between the new match's text and a later turn's.
    {.screen = 85, .kind = Text::FromParam, .text = "msgText"},
    {.screen = 92, .kind = Text::Formatted, .text = "alert_skippowerup", .args = {"skipBonus"}},
    {.screen = 108, .box = "checkbox_1swapremain_2P", .kind = Text::Plain, .text = "tutorial_1swapremaining_2P"},
    {.screen = 109, .kind = Text::Plain, .text = "alert_endturn_confirm", .header = "alert_endturn_header"},
    {.screen = 110, .box = "checkbox_endturn_undo_2P"},
    {.screen = 111, .kind = Text::Plain, .text = "alert_endturn_1swap_confirm", .header = "alert_endturn_header"},
    {.screen = 112, .kind = Text::Plain, .text = "alert_twiceend_confirm", .header = "alert_twiceend_confirm_header"},
    {.screen = 113, .box = "checkbox_toxic_endturn_2P", .kind = Text::Plain, .text = "alert_endturn_toxic", .header = "tutorial_toxicpowerup_header"},
    {.screen = 114, .kind = Text::Plain, .text = "alert_endturn_plantmine", .header = "alert_plantmine_header"},
    {.screen = 115, .kind = Text::Plain, .text = "alert_plantmine_confirm", .header = "alert_plantmine_header"},
    {.screen = 116, .boxVisibility = Box::Hidden, .kind = Text::Plain, .text = "tutorial_plantmine_fail", .header = "alert_plantmine_header"},
    {.screen = 118, .boxVisibility = Box::Hidden, .kind = Text::Plain, .text = "alert_tiegame"},
    {.screen = 120, .kind = Text::Plain, .text = "alert_resign"},
    {.screen = 123, .box = "checkbox_usejumpswap_2P", .boxVisibility = Box::Shown, .kind = Text::Plain, .text = "alert_jumpwarn_2P"},
    {.screen = 124, .boxVisibility = Box::Hidden, .kind = Text::Plain, .text = "inactive_stats"},
    {.screen = 126, .boxVisibility = Box::Hidden, .kind = Text::Plain, .text = "inactive_powerup"},
    {.screen = 127, .box = "checkbox_usewrench_2P", .boxVisibility = Box::Shown, .kind = Text::Plain, .text = "use_wrench_2P"},
    {.screen = 128, .kind = Text::Plain, .text = "alert_viewmines", .header = "tutorial_minepowerup_header"},
    {.screen = 129, .boxVisibility = Box::Hidden, .kind = Text::Plain, .text = "menu_No2PStats", .okCentred = true},
    {.screen = 130, .box = "checkbox_weldmine", .boxVisibility = Box::Shown, .kind = Text::Plain, .text = "alert_weldmine"},
};

// A linear search that returns a pointer into the constant table, so the result stays valid and
// nobody has to free it. Null means that the screen has no row.
const SimpleScreen* simpleScreen(int screen) {
  for (const SimpleScreen& row : kScreens)
    if (row.screen == screen) return &row;
  return nullptr;
}

// Both outlets change together, so that the label does not stay on screen beside a missing box, or
// the other way round.
void showBox(const dialog& d, bool shown) {
  d.setHidden(DialogOutlet::alert_checkBox, !shown);
  d.setHidden(DialogOutlet::alert_doNotShowLabel, !shown);
}

// Builds the main text for a row. The same text field is a translation key for Plain and Formatted
// but the name of a param for FromParam, so the kind must be looked at before it is used.
std::string textOf(const dialog& d, const SimpleScreen& row) {
  const std::string key(row.text);
  switch (row.kind) {
    // simpleContent skips rows of this kind before calling; the case keeps the switch complete.
    case Text::None: return {};
    case Text::Plain: return dialog::textForKey(key);
    // No translation lookup here: whoever opened the dialog has to supply the finished wording.
    case Text::FromParam: return d.paramString(key);
    case Text::Formatted: {
      // Unused slots of args are skipped, not passed as zeros. For screen 7 with 3 watts available
      // and a price of 5, the first two slots give the values 3 and 5 and the empty third adds
      // nothing, so the two %i placeholders read 3 and 5.
      std::vector<Value> values;
      for (const std::string_view arg : row.args)
        if (!arg.empty()) values.emplace_back(static_cast<std::int32_t>(d.paramInt(std::string(arg))));
      // The key is translated first and the values go in afterwards, so each translation must hold
      // integer placeholders that fit the row's args in number and order.
      return NSString::stringWithFormatArguments(dialog::textForKey(key), values);
    }
  }
  // Reached just for a kind outside the four enumerators; it gives every path a return value.
  return {};
}

// Null both when the dialog has no board and when the board has no model yet, so callers make a
// single test.
Ref<gameStateModel> currentGame(const dialog& d) {
  const Ref<gameViewController> g = d.game();
  return g ? g->gsm : nullptr;
}
}  // namespace

// Uses the same lookup as simpleContent, so a true answer means that simpleContent will find a row
// for this number.
bool hasSimpleContent(int screen) { return simpleScreen(screen) != nullptr; }

// Applies one row to the dialog. Each step is skipped when its field still has the default, which
// is how a row such as screen 0, with nothing but a box key, leaves the rest of the layout alone.
void simpleContent(dialog& d) {
  const SimpleScreen* row = simpleScreen(d.screen);
  if (!row) return;
  // Showing or hiding comes from boxVisibility and binding from the key, in two separate tests. Do
  // not merge them: rows with Hidden and a key need both.
  if (row->boxVisibility != Box::AsLaidOut) showBox(d, row->boxVisibility == Box::Shown);
  if (!row->box.empty()) d.bindCheckbox(std::string(row->box));
  if (row->kind != Text::None) d.setText(DialogOutlet::alert_genericText, textOf(d, *row));
  if (!row->header.empty()) d.setTextForKey(DialogOutlet::alert_genericText_header, std::string(row->header));
  // The outlet may be absent from a layout, so it is tested before its alignment is changed.
  if (row->leftAligned)
    if (const Ref<UILabel> text = d.alert_genericText()) text->setTextAlignment(UITextAlignmentLeft);
  if (row->okCentred) centreOKButton(d);
}

// Centres the OK button horizontally in the dialog's subview and keeps its height, width and
// vertical place. Rows that hide the box often ask for this, as does noUndo.
void centreOKButton(dialog& d) {
  const Ref<UIButton> ok = d.alert_OKButton();
  if (!ok || !d.subview()) return;
  CGRect f = ok->frame();
  // Each half is rounded down by itself, so x comes out as a whole number and the button does not
  // land between points. A subview 320 wide and a button 101 wide give 160 - 50 = 110.
  f.origin.x = std::floor(d.subview()->frame().size.width / 2) - std::floor(f.size.width / 2);
  ok->setFrame(f);
}

// Turns a count into label text through the dialogs' own formatter; 1250 becomes "1250". The game
// menus and the game-over panel use it for their figures.
std::string number(int n) { return dialog::formatText("%i", {Value(n)}); }

// Plays a one-time flourish: the view appears at full strength, then drifts up 60 points while it
// fades out. It ends transparent but not hidden, and its centre stays where the move left it, so a
// second run would start 60 points higher.
void riseAndFade(const Ref<UIView>& view, double seconds, bool linear) {
  static constexpr CGFloat kRise = 60;
  static constexpr unsigned kLayoutAndInteraction =
      UIViewAnimationOptionLayoutSubviews | UIViewAnimationOptionAllowUserInteraction;
  // Layouts may lack the view, so callers can pass an outlet without testing it first.
  if (!view) return;
  // The starting state has to be set outside the animation block. gameOver hides its flourishes
  // before calling, and a view left hidden or transparent would show nothing of the fade.
  view->setHidden(false);
  view->setAlpha(1);
  // Without the interaction option UIKit ignores touches on a view while it is being animated.
  // Adding no curve flag leaves UIKit's default of easing in and out. The block captures the view
  // by value, which keeps it alive until the block has run.
  UIView::animateWithDuration_delay_options_animations_completion(
      seconds, 0, kLayoutAndInteraction | (linear ? UIViewAnimationOptionCurveLinear : 0u),
      [view] {
        // The values set here are the end state; UIKit fills in the frames between them and the
        // state set above. A smaller y is further up.
        view->setAlpha(0);
        view->setCenter(CGPointMake(view->center().x, view->center().y - kRise));
      },
      nullptr);
}

// Draws the rim on the button's layer, so no image is needed and the button's frame stays
// unchanged.
void rimAsAnsweringReturn(UIView& button) {
  button.layer()->setCornerRadius(kReturnRimRadius);
  button.layer()->setBorderWidth(kReturnRimWidth);
  button.layer()->setBorderColor(UIMetalPlate::headingColor());
}

// The selected game type, to be compared with the constants of gameStateModel. It is 0 when there
// is no ResourceManager.
int gameType() {
  const Ref<ResourceManager> settings = ResourceManager::instance();
  return settings ? settings->preferencesSelected : 0;
}

// With no ResourceManager the device counts as a newer one, so the animated tutorials play.
bool isOlderDevice() {
  const Ref<ResourceManager> settings = ResourceManager::instance();
  return settings && settings->isOlderDevice;
}

// ----- One-player screens with a little logic ----------------------------------------------------

namespace {
// One demonstration of a swap kind: its texts, its optional checkbox and the image sequence to
// play. One routine serves all the rows because the last field says which member of the dialog
// holds the animation view.
struct SwapKindDemo {
  int screen;
  std::string_view box;
  // Texts for the three labels in the order of kTextOutlets; an empty one leaves its label as laid
  // out.
  std::array<std::string_view, 3> texts;
  DialogOutlet placeholder;
  std::string_view prefix;
  int frames;
  // A pointer to a member, not to a view: it is combined with a particular dialog as
  // d.*(demo->field) when the sequence starts.
  Ref<imgAnimView> dialog::*field;
};

// Screens 93, 94 and 95 reuse the frames, placeholders and view members of 19, 20 and 18, with two
// texts in place of three and no checkbox. If a sequence gains or loses frames, change the count
// in both of its rows.
constexpr SwapKindDemo kSwapKindDemos[] = {
    {18, "checkbox_jumpSwapTutorial", {"tutorial_jump_38", "tutorial_jump_39", "tutorial_jump_40"},
     DialogOutlet::tutorial_jumpSwaps_anim, "tutorial-anim-jump", 71, &dialog::tutorial_jumpSwaps_animView},
    {19, "checkbox_groupSwapTutorial", {"tutorial_group_35", "tutorial_group_36", "tutorial_group_37"},
     DialogOutlet::tutorial_groupSwaps_anim, "tutorial-anim-group", 76, &dialog::tutorial_groupSwaps_animView},
    {20, "checkbox_reverseSwapTutorial", {"tutorial_reverse_30", "tutorial_reverse_31", "tutorial_reverse_32"},
     DialogOutlet::tutorial_reverseSwaps_anim, "tutorial-anim-reverse", 82, &dialog::tutorial_reverseSwaps_animView},
    {93, {}, {"tutorial_group_35", "tutorial_group_powerup2P", {}},
     DialogOutlet::tutorial_groupSwaps_anim, "tutorial-anim-group", 76, &dialog::tutorial_groupSwaps_animView},
    {94, {}, {"tutorial_reverse_30", "tutorial_reverse_powerup2P", {}},
     DialogOutlet::tutorial_reverseSwaps_anim, "tutorial-anim-reverse", 82, &dialog::tutorial_reverseSwaps_animView},
    {95, {}, {"tutorial_jump_38", "tutorial_jump_powerup2P", {}},
     DialogOutlet::tutorial_jumpSwaps_anim, "tutorial-anim-jump", 71, &dialog::tutorial_jumpSwaps_animView},
};

// The order matters: entry i receives texts[i] of the chosen row.
constexpr std::array<DialogOutlet, 3> kTextOutlets = {DialogOutlet::alert_genericText, DialogOutlet::alert_genericText2,
                                                      DialogOutlet::alert_genericText3};
}  // namespace

// Fills in a swap tutorial from its row. For screen 93 no box is bound, the first two labels get
// their texts, the third is skipped, and the group sequence of 76 frames starts.
void swapKindTutorial(dialog& d) {
  const auto* demo = std::find_if(std::begin(kSwapKindDemos), std::end(kSwapKindDemos),
                                  [&](const SwapKindDemo& s) { return s.screen == d.screen; });
  if (demo == std::end(kSwapKindDemos)) return;
  if (!demo->box.empty()) d.bindCheckbox(std::string(demo->box));
  for (std::size_t i = 0; i < kTextOutlets.size(); ++i)
    if (!demo->texts[i].empty()) d.setTextForKey(kTextOutlets[i], std::string(demo->texts[i]));
  // This return comes after the box and the texts, so older devices still get those and go without
  // just the animation.
  if (isOlderDevice()) return;
  d.startImageSequence(d.*(demo->field), std::string(demo->prefix), demo->frames, demo->placeholder, true);
}

void specialTileTutorial(dialog& d) {
  // Read by position, as is kBoxes below, so both must stay in the order of the consecutive screen
  // numbers that start at kToxicTileRefused.
  static constexpr std::array<std::pair<int, const char*>, 3> kKeys = {
      {{24, "tutorial_toxic_2"}, {25, "tutorial_anchor_2"}, {26, "tutorial_broken_2"}}};
  static constexpr std::array<const char*, 3> kBoxes = {"checkbox_touchToxicTutorial", "checkbox_anchorTutorial",
                                                        "checkbox_brokenTutorial"};
  // A screen below the first one gives a negative difference, which turns into a very large
  // unsigned value. The one comparison below therefore rejects numbers on both sides of the range:
  // -1 fails just as 3 does.
  const auto index = static_cast<std::size_t>(d.screen - dialognumber::kToxicTileRefused);
  if (index >= kKeys.size()) return;
  d.bindCheckbox(kBoxes[index]);
  const bool twoPlayer = gameType() == gameStateModel::kTwoPlayer;
  // The two-player wording lives under the same key with a suffix, so "tutorial_anchor_2" becomes
  // "tutorial_anchor_2_2P". A new key here needs both forms in the translations.
  d.setTextForKey(DialogOutlet::alert_genericText2, std::string(kKeys[index].second) + (twoPlayer ? "_2P" : ""));
  // These two calls take opposite flags, so exactly one of the gauge and the power picture is
  // asked to show.
  d.setHidden(DialogOutlet::wrenchGauge, twoPlayer);
  d.setHidden(DialogOutlet::wrenchPower, !twoPlayer);
}

void blankTileTutorial(dialog& d) {
  d.bindCheckbox("checkbox_blankTileTutorial");
  if (isOlderDevice()) return;
  // The page can be shown more than once. If the dialog already holds the animation view, it is
  // set playing again, so no second sequence is built on top of it.
  if (!d.tutorial_page2_animView)
    d.startImageSequence(d.tutorial_page2_animView, "tutorial-anim-blank", 68, DialogOutlet::tutorial_page2_anim, false);
  else
    d.tutorial_page2_animView->setIsPlaying(true);
}

void tapTutorial(dialog& d) {
  if (!isOlderDevice()) {
    d.startImageSequence(d.tutorial_page1_animView, "tutorial-anim-basic", 131, DialogOutlet::tutorial_page1_anim,
                         false);
    // The analytics figures are read from the board, so they are logged just when there is a board
    // with a model.
    if (const Ref<gameViewController> g = d.game(); g && g->gsm) {
      AnalyticsFacade::logEvent_withParameters("Game_TapTap_T", g->numDifferentSpecialTilesOnBoard());
      AnalyticsFacade::logEvent_withParameters("Game_TapTap_S", g->GameScenario());
    }
  }
  // Stands outside the device test, so the do-not-show-again choice works on older devices too.
  d.bindCheckbox("checkbox_taptap");
}

// Binds no box: the confirmation is suppressed under a key nothing here sets, and we keep it so.
void apocalypseConfirm(dialog& d) {
  d.setTextForKey(DialogOutlet::alert_genericText,
                  gameType() == gameStateModel::kSandbox ? "alert_ASactivate_sandbox" : "alert_ASactivate");
}

void undoConfirm(dialog& d) {
  const Ref<gameStateModel> gsm = currentGame(d);
  // With no game the count falls back to 0, so the text can still be formatted.
  const int undosLeft = gsm ? gsm->numUndos : 0;
  switch (gameType()) {
    // The sandbox text is set without a count; the other two cases format the number of undos left
    // into theirs.
    case gameStateModel::kSandbox: d.setTextForKey(DialogOutlet::alert_genericText, "alert_undo_sandbox"); break;
    case gameStateModel::kTwoPlayer: d.setText(DialogOutlet::alert_genericText, dialog::formatKey("alert_undo_2P", undosLeft)); break;
    default: d.setText(DialogOutlet::alert_genericText, dialog::formatKey("alert_undo", undosLeft)); break;
  }
  d.setTextForKey(DialogOutlet::alert_genericText_header, "undo_header");
}

// The box is hidden, so the OK button is moved to the middle. The header is the one that
// undoConfirm uses.
void noUndo(dialog& d) {
  showBox(d, false);
  centreOKButton(d);
  d.setTextForKey(DialogOutlet::alert_genericText,
                  gameType() == gameStateModel::kTwoPlayer ? "alert_noundo_2P" : "alert_noundo");
  d.setTextForKey(DialogOutlet::alert_genericText_header, "undo_header");
}

// The button can be used to resume just when the caller's params say that a saved game was found,
// so it is hidden otherwise.
void startPanel(dialog& d) { d.setHidden(DialogOutlet::startMenu_continueButton, !d.paramBool("foundGameData")); }

// 76 asks (word, reward); 77 tells (reward, word): each translation takes its own order.
void weldOfTheDay(dialog& d) {
  const Value word(NSString::uppercaseString(d.paramString("todaysWord")));
  const Value credit(static_cast<std::int32_t>(d.paramInt("creditGigaWatts")));
  // The values are consumed in the order given. For the word WELD and a reward of 3, the question
  // receives WELD, 3 and the other text 3, WELD, so swapping either list would put a string where
  // a number is expected. The checkbox belongs to the second text alone.
  if (d.screen == dialognumber::kWordOfTheDayQuestion) {
    d.setText(DialogOutlet::alert_genericText, dialog::formatText(dialog::textForKey("alert_weldquestion"), {word, credit}));
  } else {
    d.bindCheckbox("checkbox_weldoftheday");
    d.setText(DialogOutlet::alert_genericText, dialog::formatText(dialog::textForKey("alert_weldoftheday"), {credit, word}));
  }
}
}  // namespace dialogscreens
