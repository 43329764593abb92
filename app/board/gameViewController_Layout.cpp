// The board screen's layout, built in code. The views are those of the portrait layout: a
// container of 768 by 1024 points holding the board, the word tube and the plates of the
// counters. The Mac lays that container on its 1440 by 810 surface: the plates that would sit
// below the board on a portrait screen move in groups to the board's left, the apocalypse and
// menu buttons to its right, a command column joins on the far right, and the container moves
// right by 405 points so the board lies at (445, 33) on the surface.
//
// The views are one table, in the order they are stacked, built by the common table builder;
// then the Mac's changes apply, each from its own small table.
#include <cstdint>
#include <variant>

#include "UIButton.h"
#include "UIColor.h"
#include "UIFont.h"
#include "UIImage.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIScrollView.h"
#include "board/gameViewController.h"
#include "common/GameCursor.h"
#include "common/UIImageMac.h"
#include "common/ViewOutlet.h"
#include "common/ViewRow.h"
#include "common/ViewTableBuilder.h"
#include "common/ViewTableHost.h"
#include "common/ViewUtils.h"

namespace gameViewController_Layout {
namespace {

using G = gameViewController;
using ImageOutlet = Ref<UIImageView> G::*;
using LabelOutlet = Ref<UILabel> G::*;
using ButtonOutlet = Ref<UIButton> G::*;
using StripOutlet = Ref<UIScrollView> G::*;
// The field a view is connected to; unnamed plates, lamps and glass have none.
using Outlet = std::variant<std::monostate, ImageOutlet, LabelOutlet, ButtonOutlet, StripOutlet>;
using Action = void (G::*)();

// The fields the table fills, numbered by their place here (0: none).
constexpr Outlet kOutlets[] = {
    std::monostate{},
    &G::boardBgView, &G::vegasLight1, &G::vegasLight2, &G::vegasLight3, &G::vegasLight4, &G::vegasLight5,
    &G::vegasLight6, &G::tubeImgView, &G::scrollView, &G::scoreLabel_7, &G::scoreLabel_6, &G::scoreLabel_5,
    &G::scoreLabel_4, &G::scoreLabel_3, &G::scoreLabel_2, &G::scoreLabel_1, &G::levelLabel_2, &G::levelLabel_1,
    &G::numWordsNextLabel_2, &G::numWordsNextLabel_1, &G::infinityLevelCoverup, &G::wordCountCoverup,
    &G::gigawattLabel, &G::disableGigawattsCoverup, &G::gigawattsgameButton, &G::disableGigawattsButtonCoverup,
    &G::superSwapLabel, &G::wrenchButton, &G::disableWrenchCoverup, &G::swapGuage, &G::specialSwapGuage,
    &G::swapLabel_3, &G::swapLabel_2, &G::swapLabel_1, &G::reverseSwapLabel_2, &G::reverseSwapLabel_1,
    &G::groupSwapLabel_2, &G::groupSwapLabel_1, &G::jumpSwapLabel_2, &G::jumpSwapLabel_1, &G::infinitySwapCoverup,
    &G::infinityReverseSwapCoverup, &G::infinityGroupSwapCoverup, &G::infinityJumpSwapCoverup, &G::lowSwapLight,
    &G::lowReverseSwapLight, &G::lowGroupSwapLight, &G::lowJumpSwapLight, &G::specialSwapHintImage,
    &G::disableReverseSwapsCoverup, &G::disableGroupSwapsCoverup, &G::disableJumpSwapsCoverup,
    &G::instantSwapRefillButton, &G::instantSpecialSwapRefillButton, &G::apocalypseSwapButton, &G::menuButton,
};
// What the table's clicks send, numbered by the screen's own enum (see numberedList).
namespace act {
enum : int {
  none, doTappedDimmedUI, doPowerPlant, doWrenchMac, doTouchedSpecialSwapGauge, doSwapRefill, doSpecialSwapRefill,
  doApocalypseSwap, doMenu, doLeaderBoard, doAchievements, launchTutorialInGame, doScoring, doDictLookup,
  doRestartButton, doUndo,
  count
};
}  // namespace act
constexpr auto kActions = numberedList<act::count, Action>({
    {act::doTappedDimmedUI, &G::doTappedDimmedUI}, {act::doPowerPlant, &G::doPowerPlant},
    {act::doWrenchMac, &G::doWrenchMac}, {act::doTouchedSpecialSwapGauge, &G::doTouchedSpecialSwapGauge},
    {act::doSwapRefill, &G::doSwapRefill}, {act::doSpecialSwapRefill, &G::doSpecialSwapRefill},
    {act::doApocalypseSwap, &G::doApocalypseSwap}, {act::doMenu, &G::doMenu}, {act::doLeaderBoard, &G::doLeaderBoard},
    {act::doAchievements, &G::doAchievements}, {act::launchTutorialInGame, &G::launchTutorialInGame},
    {act::doScoring, &G::doScoring}, {act::doDictLookup, &G::doDictLookup},
    {act::doRestartButton, &G::doRestartButton}, {act::doUndo, &G::doUndo},
});

constexpr int slot(Outlet field) { return numberIn(kOutlets, field); }

// The counters' faces; the Gigawatt balance and the super-swap count stand on black display
// glass and glow in the displays' warm amber.
constexpr ViewFont kCounter = namedFont("Helvetica", 27);
constexpr ViewFont kSwapCounter = namedFont("Helvetica", 23);
constexpr ViewFont kSpecialCounter = namedFont("Helvetica", 18);
constexpr ViewFont kGigawatts = boldSystemFont(25);
constexpr ViewFont kSuperSwaps = boldSystemFont(30);
constexpr ViewFont kButtonTitle = boldSystemFont(15);
constexpr ViewColour kAmber = {1.0f, 0.80f, 0.35f, 1};

constexpr ViewRow image(CGRect frame, const char* name, int field = 0) {
  return {.kind = ViewKind::Image, .frame = frame, .slot = field, .image = name, .flags = FromInterface};
}
// A counter's digit: its number controller colours it.
constexpr ViewRow counter(CGRect frame, int field, ViewFont font, ViewColour ink = {}) {
  return {.kind = ViewKind::Label, .frame = frame, .slot = field, .font = font, .colour = ink, .background = kClearColour,
          .align = UITextAlignmentCenter};
}
constexpr ViewRow button(CGRect frame, const char* name, int field, int action, const char* pressed = nullptr) {
  return {.kind = ViewKind::Button, .frame = frame, .slot = field, .action = action, .image = name,
          .pressedImage = pressed, .flags = FromInterface};
}
constexpr ViewRow titled(ViewRow row, ViewFont font) {
  row.font = font;
  return row;
}

// The displays the Mac moves as a whole (each keeps its members' places relative to its lead).
enum class Group : std::uint8_t { None, Score, Gigawatt, Swaps, Wrench };

// What the Mac changes of a view after the regrouping: its origin (on the design surface), its
// size (none: kept) and its picture (none: kept).
struct MacChange {
  bool moves = false;
  CGPoint origin = {};
  CGSize size = {};
  const char* image = nullptr;
};

// A view of the portrait layout (its frame in the container) and what the Mac does with it.
struct Row {
  ViewRow view;
  Group group = Group::None;
  bool lead = false;
  MacChange mac = {};
};

constexpr CGRect kContainer = {{0, 0}, {768, 1024}};
constexpr CGSize kSurface = {1440, 810};
// The container's shift to the right: the surface's middle, less half the container, plus 69.
constexpr CGFloat kContainerShift = kSurface.width / 2 - kContainer.size.width / 2 + 69;
static_assert(kContainerShift == 405);

constexpr Row kViewRows[] = {
    // The board: its well, the tiles' view (inserted above the well when the display is set
    // up), the soft shadow over the well's edges and the heavy frame round it.
    {.view = image({{39, 32}, {690, 684}}, "wv-ui-ipad-vert-tile-bg.png", slot(&G::boardBgView))},
    {.view = image({{39, 32}, {690, 685}}, "wv-ui-ipad-vert-main-overlay-shadow.png")},
    {.view = image({{1, -6}, {765, 760}}, "ipad-gs-uni-tile-border.png")},
    // The title sign and its six lamps.
    {.view = image({{291, 8}, {190, 37}}, "ipad-gs-1p-title-badge-vorlix.png")},
    {.view = image({{310, 10}, {36, 24}}, "ipad-gs-1p-title-badge-vorlix-lighted-title-v.png", slot(&G::vegasLight1))},
    {.view = image({{341, 10}, {27, 24}}, "ipad-gs-1p-title-badge-vorlix-lighted-title-o.png", slot(&G::vegasLight2))},
    {.view = image({{363, 10}, {27, 24}}, "ipad-gs-1p-title-badge-vorlix-lighted-title-r.png", slot(&G::vegasLight3))},
    {.view = image({{384, 10}, {29, 24}}, "ipad-gs-1p-title-badge-vorlix-lighted-title-l.png", slot(&G::vegasLight4))},
    {.view = image({{408, 10}, {27, 24}}, "ipad-gs-1p-title-badge-vorlix-lighted-title-i.png", slot(&G::vegasLight5))},
    {.view = image({{430, 10}, {29, 24}}, "ipad-gs-1p-title-badge-vorlix-lighted-title-x.png", slot(&G::vegasLight6))},
    // The word tube: its shadow, its dark inside, the strip of placards, the glass over them
    // and the pipe at its right end (the Mac adds the left one).
    {.view = image({{69, 697}, {631, 115}}, "ipad-gs-uni-wordtube-ds.png")},
    {.view = image({{118, 734}, {533, 36}}, "wv-ui-ipad-vert-wordtube-bg.png", slot(&G::tubeImgView))},
    {.view = {.kind = ViewKind::Scroll, .frame = {{114, 730}, {540, 43}}, .slot = slot(&G::scrollView), .flags = ClipsToBounds}},
    {.view = image({{81, 705}, {606, 94}}, "wv-ui-ipad-vert-wordtube-overlay.png")},
    {.view = image({{651, 724}, {120, 56}}, "ipad-gs-uni-conduit-r.png")},
    // The score plate: score, level and words-to-next-level digits. The plate shows its
    // picture at its own size, so that the digits and covers stand in the picture's windows.
    // The level's window has room for two digits; levels run past 9.
    {.view = image({{41, 842}, {200, 150}}, "ipad-gs-1p-gauge-score.png"), .group = Group::Score, .lead = true},
    {.view = counter({{65, 872}, {21, 33}}, slot(&G::scoreLabel_7), kCounter), .group = Group::Score},
    {.view = counter({{87, 872}, {21, 33}}, slot(&G::scoreLabel_6), kCounter), .group = Group::Score},
    {.view = counter({{109, 872}, {21, 33}}, slot(&G::scoreLabel_5), kCounter), .group = Group::Score},
    {.view = counter({{131, 872}, {21, 33}}, slot(&G::scoreLabel_4), kCounter), .group = Group::Score},
    {.view = counter({{153, 872}, {21, 33}}, slot(&G::scoreLabel_3), kCounter), .group = Group::Score},
    {.view = counter({{175, 872}, {21, 33}}, slot(&G::scoreLabel_2), kCounter), .group = Group::Score},
    {.view = counter({{196, 872}, {21, 33}}, slot(&G::scoreLabel_1), kCounter), .group = Group::Score},
    {.view = counter({{86, 938}, {22, 29}}, slot(&G::levelLabel_2), kCounter), .group = Group::Score},
    {.view = counter({{110, 938}, {22, 29}}, slot(&G::levelLabel_1), kCounter), .group = Group::Score},
    {.view = counter({{155, 938}, {21, 29}}, slot(&G::numWordsNextLabel_2), kCounter), .group = Group::Score},
    {.view = counter({{179, 938}, {22, 29}}, slot(&G::numWordsNextLabel_1), kCounter), .group = Group::Score},
    {.view = image({{82, 933}, {51, 38}}, "ui-ipad-sandbox-level-infinity.png", slot(&G::infinityLevelCoverup)), .group = Group::Score},
    {.view = image({{151, 933}, {51, 38}}, "ui-ipad-sandbox-basic-swaps-infinity.png", slot(&G::wordCountCoverup)), .group = Group::Score},
    // The Gigawatt meter: back, balance, glass, face, and the cover while it is locked.
    {.view = image({{260, 808}, {155, 155}}, "ipad-gw-gauge-display-underlay.png"), .group = Group::Gigawatt},
    {.view = counter({{284, 842}, {108, 43}}, slot(&G::gigawattLabel), kGigawatts, kAmber), .group = Group::Gigawatt},
    {.view = image({{260, 808}, {155, 155}}, "ipad-gw-gauge-display-overlay.png"), .group = Group::Gigawatt},
    {.view = image({{260, 808}, {155, 155}}, "ipad-gs-1p-gauge-gw.png"), .group = Group::Gigawatt, .mac = {.image = "mac-gs-gauge-gigawatts.png"}},
    {.view = button({{260, 808}, {155, 155}}, "ui-ipad-disable-display-gigawatts.png", slot(&G::disableGigawattsCoverup), act::doTappedDimmedUI), .group = Group::Gigawatt, .lead = true},
    // The power-plant button, and on the Mac its cover while the Gigawatts are locked.
    {.view = titled(button({{276, 884}, {123, 45}}, nullptr, slot(&G::gigawattsgameButton), act::doPowerPlant), kButtonTitle), .mac = {.moves = true, .origin = {185, 688}, .size = {220, 64}, .image = "mac-gs-btn-gigawatts.png"}},
    {.view = button({{276, 884}, {123, 45}}, "mac-gs-btn-gigawatts-overlay.png", slot(&G::disableGigawattsButtonCoverup), act::doTappedDimmedUI), .mac = {.moves = true, .origin = {185, 688}, .size = {220, 64}}},
    // The wrench plate: the super-swap counter's window, the wrench and the cover while locked.
    {.view = image({{262, 958}, {150, 70}}, "ipad-gs-1p-wrench-bg.png"), .group = Group::Wrench, .lead = true},
    {.view = image({{342, 967}, {49, 45}}, "ipad-wrench-display-bg-normal.png"), .group = Group::Wrench},
    {.view = counter({{342, 967}, {49, 45}}, slot(&G::superSwapLabel), kSuperSwaps, kAmber), .group = Group::Wrench},
    {.view = image({{342, 967}, {49, 45}}, "ipad-wrench-display-overlay.png"), .group = Group::Wrench},
    {.view = button({{277, 970}, {67, 50}}, "ipad-wrench-button-up.png", slot(&G::wrenchButton), act::doWrenchMac, "ipad-wrench-button-down.png"), .group = Group::Wrench},
    {.view = button({{272, 966}, {130, 50}}, "ui-ipad-disable-display-wrench.png", slot(&G::disableWrenchCoverup), act::doTappedDimmedUI), .group = Group::Wrench, .mac = {.size = {131, 51}}},
    // The swap plate: the two gauges, the basic and the special counters, their lamps and
    // plates, the instant refills.
    {.view = image({{426, 800}, {200, 222}}, "ipad-gs-1p-gauge-swaps.png"), .group = Group::Swaps, .lead = true},
    {.view = image({{467, 823}, {119, 37}}, "wv-ui-ipad-vert-gauge-20.png", slot(&G::swapGuage)), .group = Group::Swaps},
    {.view = image({{467, 963}, {119, 38}}, "wv-ui-ipad-vert-ss-gauge-20.png", slot(&G::specialSwapGuage)), .group = Group::Swaps},
    {.view = counter({{494, 874}, {17, 29}}, slot(&G::swapLabel_3), kSwapCounter), .group = Group::Swaps},
    {.view = counter({{516, 874}, {17, 29}}, slot(&G::swapLabel_2), kSwapCounter), .group = Group::Swaps},
    {.view = counter({{538, 874}, {17, 29}}, slot(&G::swapLabel_1), kSwapCounter), .group = Group::Swaps},
    {.view = counter({{457, 923}, {16, 21}}, slot(&G::reverseSwapLabel_2), kSpecialCounter), .group = Group::Swaps},
    {.view = counter({{475, 923}, {16, 21}}, slot(&G::reverseSwapLabel_1), kSpecialCounter), .group = Group::Swaps},
    {.view = counter({{509, 923}, {16, 21}}, slot(&G::groupSwapLabel_2), kSpecialCounter), .group = Group::Swaps},
    {.view = counter({{524, 923}, {16, 21}}, slot(&G::groupSwapLabel_1), kSpecialCounter), .group = Group::Swaps},
    {.view = counter({{560, 923}, {16, 21}}, slot(&G::jumpSwapLabel_2), kSpecialCounter), .group = Group::Swaps},
    {.view = counter({{575, 923}, {16, 21}}, slot(&G::jumpSwapLabel_1), kSpecialCounter), .group = Group::Swaps},
    {.view = image({{492, 872}, {69, 35}}, "ui-ipad-sandbox-basic-swaps-infinity.png", slot(&G::infinitySwapCoverup)), .group = Group::Swaps},
    {.view = image({{457, 919}, {35, 25}}, "ui-ipad-sandbox-specialty-swaps-infinity.png", slot(&G::infinityReverseSwapCoverup)), .group = Group::Swaps},
    {.view = image({{509, 919}, {35, 25}}, "ui-ipad-sandbox-specialty-swaps-infinity.png", slot(&G::infinityGroupSwapCoverup)), .group = Group::Swaps},
    {.view = image({{560, 919}, {35, 25}}, "ui-ipad-sandbox-specialty-swaps-infinity.png", slot(&G::infinityJumpSwapCoverup)), .group = Group::Swaps},
    {.view = image({{489, 849}, {74, 23}}, "wv-ui-ipad-vert-low-swaps-4.png", slot(&G::lowSwapLight)), .group = Group::Swaps},
    {.view = image({{457, 940}, {35, 21}}, "wv-ui-ipad-vert-low-swaps-reverse.png", slot(&G::lowReverseSwapLight)), .group = Group::Swaps},
    {.view = image({{507, 940}, {36, 21}}, "wv-ui-ipad-vert-low-swaps-group.png", slot(&G::lowGroupSwapLight)), .group = Group::Swaps},
    {.view = image({{560, 940}, {35, 21}}, "wv-ui-ipad-vert-low-swaps-jump.png", slot(&G::lowJumpSwapLight)), .group = Group::Swaps},
    {.view = image({{518, 904}, {18, 17}}, "wv-ui-ipad-vert-ss-hint.png", slot(&G::specialSwapHintImage)), .group = Group::Swaps},
    {.view = button({{458, 918}, {33, 44}}, "ui-ipad-disable-display-reverse-swaps.png", slot(&G::disableReverseSwapsCoverup), act::doTappedDimmedUI), .group = Group::Swaps},
    {.view = button({{510, 918}, {33, 44}}, "ui-ipad-disable-display-group-swaps.png", slot(&G::disableGroupSwapsCoverup), act::doTappedDimmedUI), .group = Group::Swaps},
    {.view = button({{560, 918}, {33, 44}}, "ui-ipad-disable-display-jump-swaps.png", slot(&G::disableJumpSwapsCoverup), act::doTappedDimmedUI), .group = Group::Swaps},
    {.view = button({{467, 963}, {119, 38}}, nullptr, 0, act::doTouchedSpecialSwapGauge), .group = Group::Swaps},
    {.view = button({{510, 815}, {34, 34}}, "iphone-instant-refill-up.png", slot(&G::instantSwapRefillButton), act::doSwapRefill, "iphone-instant-refill-down.png"), .group = Group::Swaps},
    {.view = button({{510, 970}, {34, 34}}, "iphone-instant-refill-up.png", slot(&G::instantSpecialSwapRefillButton), act::doSpecialSwapRefill, "iphone-instant-refill-down.png"), .group = Group::Swaps},
    // The apocalypse lamp behind its button, the menu plate behind the menu button.
    {.view = image({{653, 815}, {97, 112}}, "ui-ipad-btn-as-on.png"), .mac = {.moves = true, .origin = {1174, 535}}},
    {.view = button({{653, 815}, {97, 112}}, "ui-ipad-btn-as-off.png", slot(&G::apocalypseSwapButton), act::doApocalypseSwap, "ui-ipad-btn-as-off.png"), .mac = {.moves = true, .origin = {1174, 535}}},
    {.view = image({{642, 918}, {97, 107}}, "mac-gs-btn-menu.png"), .mac = {.moves = true, .origin = {1174, 645}}},
    {.view = button({{654, 934}, {75, 74}}, nullptr, slot(&G::menuButton), act::doMenu), .mac = {.moves = true, .origin = {1174, 660}}},

};

// Where the Mac puts each group's lead: in the container, or on the design surface.
constexpr struct {
  Group group;
  CGPoint origin;
  bool onSurface;
} kRegrouping[] = {
    {Group::Score, {-223, 20}, false},
    {Group::Gigawatt, {-188, 454}, false},
    {Group::Swaps, {188, 242}, true},
    {Group::Wrench, {232, 616}, true},
};

// The Mac's command column on the surface's right: 98 by 61 buttons at x = 1168.
constexpr ViewRow command(CGFloat y, const char* name, int action) { return button({{1168, y}, {98, 61}}, name, 0, action); }
constexpr ViewRow kCommandColumn[] = {
    command(40, "mac-gs-btn-leaderboard.png", act::doLeaderBoard),
    command(110, "mac-gs-btn-achievements.png", act::doAchievements),
    command(180, "mac-gs-btn-help.png", act::launchTutorialInGame),
    command(250, "mac-gs-btn-scoring.png", act::doScoring),
    command(320, "mac-gs-btn-lookup.png", act::doDictLookup),
    command(390, "mac-gs-btn-restart.png", act::doRestartButton),
    command(460, "mac-gs-btn-undo.png", act::doUndo),
};

// The Mac's own pictures round the container.
constexpr CGRect kWires = {{288, 230}, {16, 386}};
// The left pipe of the word tube, at the tube's left end; the Mac shows it at half its
// picture's size, 4 points lower.
constexpr CGPoint kLeftConduit = {-3, 724};
constexpr CGFloat kLeftConduitDrop = 4;

constexpr bool outletFits(const ViewRow& row) {
  switch (kOutlets[row.slot].index()) {
    case 0: return true;
    case 1: return row.kind == ViewKind::Image;
    case 2: return row.kind == ViewKind::Label;
    case 3: return row.kind == ViewKind::Button;
    default: return row.kind == ViewKind::Scroll;
  }
}
constexpr bool everyOutletFits() {
  for (const Row& row : kViewRows)
    if (!outletFits(row.view)) return false;
  return true;
}
static_assert(everyOutletFits(), "a row's field must hold the kind of view the row makes");

// The screen's reading of the table's numbers: its fields and its handlers.
class ScreenHost final : public ViewTableHost {
 public:
  explicit ScreenHost(G& screen) : screen_(screen) {}
  void made(const ViewRow& row, const Ref<UIView>& view) override { storeView(screen_, kOutlets[row.slot], view); }
  void connect(UIControl& control, int action) override {
    const auto self = std::static_pointer_cast<G>(screen_.shared_from_this());
    control.addTarget_action_forControlEvents(self, kActions[action], UIControlEventTouchUpInside);
  }

 private:
  G& screen_;
};

void setImage(UIView& view, const char* name) {
  const Ref<UIImage> picture = UIImageMac::macImageNamed(name);
  if (auto* imageView = dynamic_cast<UIImageView*>(&view)) imageView->setImage(picture);
  if (auto* button = dynamic_cast<UIButton*>(&view)) button->setImage_forState(picture, UIControlStateNormal);
}

// A point of the container as it lies on the surface once the container has moved.
constexpr CGPoint onSurface(CGPoint inContainer) { return {inContainer.x + kContainerShift, inContainer.y}; }

}  // namespace
}  // namespace gameViewController_Layout

Ref<NSObject> gameViewController::mouseCursorForEvent(UIEvent*) { return GameCursor::current(); }

void gameViewController::loadView() {
  namespace layout = gameViewController_Layout;
  const Ref<UIView> root = UIView::create(CGRectMake(0, 0, layout::kSurface.width, layout::kSurface.height));
  setView(root);
  subview = UIView::create(layout::kContainer);
  root->addSubview(subview);
  layout::ScreenHost host(*this);

  std::vector<Ref<UIView>> views;
  for (const layout::Row& row : layout::kViewRows) {
    views.push_back(ViewTableBuilder::make(row.view, host));
    subview->addSubview(views.back());
  }
  vegasLight7 = vegasLight6;
  // Shown while a saved game comes back: white, with the portrait splash.
  resumeMsgView = UIView::create(layout::kContainer);
  resumeMsgView->setBackgroundColor(UIColor::whiteColor());
  resumeMsgView->addSubview(ViewUtils::newImageViewWithFrame_andImageName(layout::kContainer, "Default-Portrait.png"));
  resumeMsgView->setHidden(true);
  subview->addSubview(resumeMsgView);

  // The Mac's changes, in their order. The workshop wall behind everything:
  const CGRect surface = CGRectMake(0, 0, layout::kSurface.width, layout::kSurface.height);
  root->insertSubview_atIndex(ViewUtils::newImageViewWithFrame_andImageName(surface, "mac-gs-bg.png"), 0);
  // the riveted band along the surface's top, as high as its picture;
  const auto band = ViewUtils::newImageViewWithFrame_andImageName(CGRectZero, "mac-gs-bg-top.png");
  const CGFloat bandHeight = band->image() ? band->image()->size().height : 0;
  band->setFrame(CGRectMake(-layout::kContainerShift, 0, layout::kSurface.width, bandHeight));
  subview->insertSubview_atIndex(band, 0);
  // the tube's left pipe, at half its picture's size (the tablet's undo button is left out:
  // the command column has its own);
  const auto pipe = ViewUtils::newImageViewWithFrame_andImageName(CGRectZero, "mac-gs-conduit-left.png");
  const CGSize pipeSize = pipe->image() ? pipe->image()->size() : CGSizeZero;
  pipe->setFrame(CGRectMake(layout::kLeftConduit.x, layout::kLeftConduit.y + layout::kLeftConduitDrop, pipeSize.width / 2,
                            pipeSize.height / 2));
  subview->insertSubview_aboveSubview(pipe, tubeImgView);
  // the displays regrouped to the board's left, the apocalypse swap and the menu to its right.
  // What leaves the container joins the root view at the same place on the surface: a view
  // answers clicks only inside its superview's bounds.
  CGSize offset[std::size(layout::kRegrouping)] = {};
  for (std::size_t g = 0; g < std::size(layout::kRegrouping); ++g) {
    const auto& move = layout::kRegrouping[g];
    for (std::size_t lead = 0; lead < std::size(layout::kViewRows); ++lead)
      if (layout::kViewRows[lead].group == move.group && layout::kViewRows[lead].lead) {
        const CGPoint target = move.onSurface ? move.origin : layout::onSurface(move.origin);
        const CGPoint from = layout::onSurface(views[lead]->frame().origin);
        offset[g] = {target.x - from.x, target.y - from.y};
      }
  }
  for (std::size_t i = 0; i < std::size(layout::kViewRows); ++i) {
    const layout::Row& row = layout::kViewRows[i];
    CGPoint origin = layout::onSurface(row.view.frame.origin);
    for (std::size_t g = 0; g < std::size(layout::kRegrouping); ++g)
      if (row.group == layout::kRegrouping[g].group)
        origin = {origin.x + offset[g].width, origin.y + offset[g].height};
    if (row.mac.moves) origin = row.mac.origin;
    if (row.group != layout::Group::None || row.mac.moves)
      ViewUtils::moveView_toOrigin_withNewSuper(views[i], origin, root);
    if (row.mac.size.width > 0) ViewUtils::resizeView_toSize(*views[i], row.mac.size);
    if (row.mac.image) layout::setImage(*views[i], row.mac.image);
  }
  // the cable behind the plates;
  root->insertSubview_aboveSubview(ViewUtils::newImageViewWithFrame_andImageName(layout::kWires, "mac-gs-wires.png"),
                                   root->subviews().front());
  // the command column;
  ViewTableBuilder::add(*root, layout::kCommandColumn, host);
  // and the container in its place on the surface.
  ViewUtils::nudgeView_byOffset(*subview, CGSizeMake(layout::kContainerShift, 0));
  subview->setBackgroundColor(UIColor::clearColor());
}
