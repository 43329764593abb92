// The board screen's layout, built in code. The views are those of the portrait layout: a
// container of 768 by 1024 points holding the board, the word tube and the plates of the
// counters. The Mac lays that container on its 1440 by 810 surface: the plates that would sit
// below the board on a portrait screen move in groups to the board's left, the apocalypse and
// menu buttons to its right, a command column joins on the far right, and the container moves
// right by 405 points so the board lies at (445, 33) on the surface.
//
// The views are one table, in the order they are stacked; one function builds it and then
// applies the Mac's changes, each from its own small table.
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
#include "common/ViewUtils.h"

namespace {

using G = gameViewController;
using ImageOutlet = Ref<UIImageView> G::*;
using LabelOutlet = Ref<UILabel> G::*;
using ButtonOutlet = Ref<UIButton> G::*;
using StripOutlet = Ref<UIScrollView> G::*;
// The field a view is connected to; unnamed plates, lamps and glass have none.
using Outlet = std::variant<std::monostate, ImageOutlet, LabelOutlet, ButtonOutlet, StripOutlet>;
using Action = void (G::*)();

enum class Kind : std::uint8_t { Image, Label, Button, Strip };
enum class Font : std::uint8_t { None, Counter, SwapCounter, SpecialCounter, Gigawatts, SuperSwaps, ButtonTitle };
// A label's text colour: the counters' digits are coloured by their number controllers; the
// Gigawatt balance and the super-swap count stand on black display glass and glow.
enum class Ink : std::uint8_t { Default, Display };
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

struct Row {
  Kind kind;
  CGRect frame;  // in the container, as the portrait layout has it
  const char* image = nullptr;  // a button's picture for the normal state
  Outlet outlet = {};
  Group group = Group::None;
  bool lead = false;
  Font font = Font::None;
  Ink ink = Ink::Default;
  Action action = nullptr;
  const char* pressedImage = nullptr;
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
    {.kind = Kind::Image, .frame = {{39, 32}, {690, 684}}, .image = "wv-ui-ipad-vert-tile-bg.png", .outlet = &G::boardBgView},
    {.kind = Kind::Image, .frame = {{39, 32}, {690, 685}}, .image = "wv-ui-ipad-vert-main-overlay-shadow.png"},
    {.kind = Kind::Image, .frame = {{1, -6}, {765, 760}}, .image = "ipad-gs-uni-tile-border.png"},
    // The title sign and its six lamps.
    {.kind = Kind::Image, .frame = {{291, 8}, {190, 37}}, .image = "ipad-gs-1p-title-badge-vorlix.png"},
    {.kind = Kind::Image, .frame = {{310, 10}, {36, 24}}, .image = "ipad-gs-1p-title-badge-vorlix-lighted-title-v.png", .outlet = &G::vegasLight1},
    {.kind = Kind::Image, .frame = {{341, 10}, {27, 24}}, .image = "ipad-gs-1p-title-badge-vorlix-lighted-title-o.png", .outlet = &G::vegasLight2},
    {.kind = Kind::Image, .frame = {{363, 10}, {27, 24}}, .image = "ipad-gs-1p-title-badge-vorlix-lighted-title-r.png", .outlet = &G::vegasLight3},
    {.kind = Kind::Image, .frame = {{384, 10}, {29, 24}}, .image = "ipad-gs-1p-title-badge-vorlix-lighted-title-l.png", .outlet = &G::vegasLight4},
    {.kind = Kind::Image, .frame = {{408, 10}, {27, 24}}, .image = "ipad-gs-1p-title-badge-vorlix-lighted-title-i.png", .outlet = &G::vegasLight5},
    {.kind = Kind::Image, .frame = {{430, 10}, {29, 24}}, .image = "ipad-gs-1p-title-badge-vorlix-lighted-title-x.png", .outlet = &G::vegasLight6},
    // The word tube: its shadow, its dark inside, the strip of placards, the glass over them
    // and the pipe at its right end (the Mac adds the left one).
    {.kind = Kind::Image, .frame = {{69, 697}, {631, 115}}, .image = "ipad-gs-uni-wordtube-ds.png"},
    {.kind = Kind::Image, .frame = {{118, 734}, {533, 36}}, .image = "wv-ui-ipad-vert-wordtube-bg.png", .outlet = &G::tubeImgView},
    {.kind = Kind::Strip, .frame = {{114, 730}, {540, 43}}, .outlet = &G::scrollView},
    {.kind = Kind::Image, .frame = {{81, 705}, {606, 94}}, .image = "wv-ui-ipad-vert-wordtube-overlay.png"},
    {.kind = Kind::Image, .frame = {{651, 724}, {120, 56}}, .image = "ipad-gs-uni-conduit-r.png"},
    // The score plate: score, level and words-to-next-level digits. The plate shows its
    // picture at its own size, so that the digits and covers stand in the picture's windows.
    // The level's window has room for two digits; levels run past 9.
    {.kind = Kind::Image, .frame = {{41, 842}, {200, 150}}, .image = "ipad-gs-1p-gauge-score.png", .group = Group::Score, .lead = true},
    {.kind = Kind::Label, .frame = {{65, 872}, {21, 33}}, .outlet = &G::scoreLabel_7, .group = Group::Score, .font = Font::Counter},
    {.kind = Kind::Label, .frame = {{87, 872}, {21, 33}}, .outlet = &G::scoreLabel_6, .group = Group::Score, .font = Font::Counter},
    {.kind = Kind::Label, .frame = {{109, 872}, {21, 33}}, .outlet = &G::scoreLabel_5, .group = Group::Score, .font = Font::Counter},
    {.kind = Kind::Label, .frame = {{131, 872}, {21, 33}}, .outlet = &G::scoreLabel_4, .group = Group::Score, .font = Font::Counter},
    {.kind = Kind::Label, .frame = {{153, 872}, {21, 33}}, .outlet = &G::scoreLabel_3, .group = Group::Score, .font = Font::Counter},
    {.kind = Kind::Label, .frame = {{175, 872}, {21, 33}}, .outlet = &G::scoreLabel_2, .group = Group::Score, .font = Font::Counter},
    {.kind = Kind::Label, .frame = {{196, 872}, {21, 33}}, .outlet = &G::scoreLabel_1, .group = Group::Score, .font = Font::Counter},
    {.kind = Kind::Label, .frame = {{86, 938}, {22, 29}}, .outlet = &G::levelLabel_2, .group = Group::Score, .font = Font::Counter},
    {.kind = Kind::Label, .frame = {{110, 938}, {22, 29}}, .outlet = &G::levelLabel_1, .group = Group::Score, .font = Font::Counter},
    {.kind = Kind::Label, .frame = {{155, 938}, {21, 29}}, .outlet = &G::numWordsNextLabel_2, .group = Group::Score, .font = Font::Counter},
    {.kind = Kind::Label, .frame = {{179, 938}, {22, 29}}, .outlet = &G::numWordsNextLabel_1, .group = Group::Score, .font = Font::Counter},
    {.kind = Kind::Image, .frame = {{82, 933}, {51, 38}}, .image = "ui-ipad-sandbox-level-infinity.png", .outlet = &G::infinityLevelCoverup, .group = Group::Score},
    {.kind = Kind::Image, .frame = {{151, 933}, {51, 38}}, .image = "ui-ipad-sandbox-basic-swaps-infinity.png", .outlet = &G::wordCountCoverup, .group = Group::Score},
    // The Gigawatt meter: back, balance, glass, face, and the cover while it is locked.
    {.kind = Kind::Image, .frame = {{260, 808}, {155, 155}}, .image = "ipad-gw-gauge-display-underlay.png", .group = Group::Gigawatt},
    {.kind = Kind::Label, .frame = {{284, 842}, {108, 43}}, .outlet = &G::gigawattLabel, .group = Group::Gigawatt, .font = Font::Gigawatts, .ink = Ink::Display},
    {.kind = Kind::Image, .frame = {{260, 808}, {155, 155}}, .image = "ipad-gw-gauge-display-overlay.png", .group = Group::Gigawatt},
    {.kind = Kind::Image, .frame = {{260, 808}, {155, 155}}, .image = "ipad-gs-1p-gauge-gw.png", .group = Group::Gigawatt, .mac = {.image = "mac-gs-gauge-gigawatts.png"}},
    {.kind = Kind::Button, .frame = {{260, 808}, {155, 155}}, .image = "ui-ipad-disable-display-gigawatts.png", .outlet = &G::disableGigawattsCoverup, .group = Group::Gigawatt, .lead = true, .action = &G::doTappedDimmedUI},
    // The power-plant button, and on the Mac its cover while the Gigawatts are locked.
    {.kind = Kind::Button, .frame = {{276, 884}, {123, 45}}, .outlet = &G::gigawattsgameButton, .font = Font::ButtonTitle, .action = &G::doPowerPlant,
     .mac = {.moves = true, .origin = {185, 688}, .size = {220, 64}, .image = "mac-gs-btn-gigawatts.png"}},
    {.kind = Kind::Button, .frame = {{276, 884}, {123, 45}}, .image = "mac-gs-btn-gigawatts-overlay.png", .outlet = &G::disableGigawattsButtonCoverup, .action = &G::doTappedDimmedUI,
     .mac = {.moves = true, .origin = {185, 688}, .size = {220, 64}}},
    // The wrench plate: the super-swap counter's window, the wrench and the cover while locked.
    {.kind = Kind::Image, .frame = {{262, 958}, {150, 70}}, .image = "ipad-gs-1p-wrench-bg.png", .group = Group::Wrench, .lead = true},
    {.kind = Kind::Image, .frame = {{342, 967}, {49, 45}}, .image = "ipad-wrench-display-bg-normal.png", .group = Group::Wrench},
    {.kind = Kind::Label, .frame = {{342, 967}, {49, 45}}, .outlet = &G::superSwapLabel, .group = Group::Wrench, .font = Font::SuperSwaps, .ink = Ink::Display},
    {.kind = Kind::Image, .frame = {{342, 967}, {49, 45}}, .image = "ipad-wrench-display-overlay.png", .group = Group::Wrench},
    {.kind = Kind::Button, .frame = {{277, 970}, {67, 50}}, .image = "ipad-wrench-button-up.png", .outlet = &G::wrenchButton, .group = Group::Wrench, .action = &G::doWrenchMac, .pressedImage = "ipad-wrench-button-down.png"},
    {.kind = Kind::Button, .frame = {{272, 966}, {130, 50}}, .image = "ui-ipad-disable-display-wrench.png", .outlet = &G::disableWrenchCoverup, .group = Group::Wrench, .action = &G::doTappedDimmedUI,
     .mac = {.size = {131, 51}}},
    // The swap plate: the two gauges, the basic and the special counters, their lamps and
    // plates, the instant refills.
    {.kind = Kind::Image, .frame = {{426, 800}, {200, 222}}, .image = "ipad-gs-1p-gauge-swaps.png", .group = Group::Swaps, .lead = true},
    {.kind = Kind::Image, .frame = {{467, 823}, {119, 37}}, .image = "wv-ui-ipad-vert-gauge-20.png", .outlet = &G::swapGuage, .group = Group::Swaps},
    {.kind = Kind::Image, .frame = {{467, 963}, {119, 38}}, .image = "wv-ui-ipad-vert-ss-gauge-20.png", .outlet = &G::specialSwapGuage, .group = Group::Swaps},
    {.kind = Kind::Label, .frame = {{494, 874}, {17, 29}}, .outlet = &G::swapLabel_3, .group = Group::Swaps, .font = Font::SwapCounter},
    {.kind = Kind::Label, .frame = {{516, 874}, {17, 29}}, .outlet = &G::swapLabel_2, .group = Group::Swaps, .font = Font::SwapCounter},
    {.kind = Kind::Label, .frame = {{538, 874}, {17, 29}}, .outlet = &G::swapLabel_1, .group = Group::Swaps, .font = Font::SwapCounter},
    {.kind = Kind::Label, .frame = {{457, 923}, {16, 21}}, .outlet = &G::reverseSwapLabel_2, .group = Group::Swaps, .font = Font::SpecialCounter},
    {.kind = Kind::Label, .frame = {{475, 923}, {16, 21}}, .outlet = &G::reverseSwapLabel_1, .group = Group::Swaps, .font = Font::SpecialCounter},
    {.kind = Kind::Label, .frame = {{509, 923}, {16, 21}}, .outlet = &G::groupSwapLabel_2, .group = Group::Swaps, .font = Font::SpecialCounter},
    {.kind = Kind::Label, .frame = {{524, 923}, {16, 21}}, .outlet = &G::groupSwapLabel_1, .group = Group::Swaps, .font = Font::SpecialCounter},
    {.kind = Kind::Label, .frame = {{560, 923}, {16, 21}}, .outlet = &G::jumpSwapLabel_2, .group = Group::Swaps, .font = Font::SpecialCounter},
    {.kind = Kind::Label, .frame = {{575, 923}, {16, 21}}, .outlet = &G::jumpSwapLabel_1, .group = Group::Swaps, .font = Font::SpecialCounter},
    {.kind = Kind::Image, .frame = {{492, 872}, {69, 35}}, .image = "ui-ipad-sandbox-basic-swaps-infinity.png", .outlet = &G::infinitySwapCoverup, .group = Group::Swaps},
    {.kind = Kind::Image, .frame = {{457, 919}, {35, 25}}, .image = "ui-ipad-sandbox-specialty-swaps-infinity.png", .outlet = &G::infinityReverseSwapCoverup, .group = Group::Swaps},
    {.kind = Kind::Image, .frame = {{509, 919}, {35, 25}}, .image = "ui-ipad-sandbox-specialty-swaps-infinity.png", .outlet = &G::infinityGroupSwapCoverup, .group = Group::Swaps},
    {.kind = Kind::Image, .frame = {{560, 919}, {35, 25}}, .image = "ui-ipad-sandbox-specialty-swaps-infinity.png", .outlet = &G::infinityJumpSwapCoverup, .group = Group::Swaps},
    {.kind = Kind::Image, .frame = {{489, 849}, {74, 23}}, .image = "wv-ui-ipad-vert-low-swaps-4.png", .outlet = &G::lowSwapLight, .group = Group::Swaps},
    {.kind = Kind::Image, .frame = {{457, 940}, {35, 21}}, .image = "wv-ui-ipad-vert-low-swaps-reverse.png", .outlet = &G::lowReverseSwapLight, .group = Group::Swaps},
    {.kind = Kind::Image, .frame = {{507, 940}, {36, 21}}, .image = "wv-ui-ipad-vert-low-swaps-group.png", .outlet = &G::lowGroupSwapLight, .group = Group::Swaps},
    {.kind = Kind::Image, .frame = {{560, 940}, {35, 21}}, .image = "wv-ui-ipad-vert-low-swaps-jump.png", .outlet = &G::lowJumpSwapLight, .group = Group::Swaps},
    {.kind = Kind::Image, .frame = {{518, 904}, {18, 17}}, .image = "wv-ui-ipad-vert-ss-hint.png", .outlet = &G::specialSwapHintImage, .group = Group::Swaps},
    {.kind = Kind::Button, .frame = {{458, 918}, {33, 44}}, .image = "ui-ipad-disable-display-reverse-swaps.png", .outlet = &G::disableReverseSwapsCoverup, .group = Group::Swaps, .action = &G::doTappedDimmedUI},
    {.kind = Kind::Button, .frame = {{510, 918}, {33, 44}}, .image = "ui-ipad-disable-display-group-swaps.png", .outlet = &G::disableGroupSwapsCoverup, .group = Group::Swaps, .action = &G::doTappedDimmedUI},
    {.kind = Kind::Button, .frame = {{560, 918}, {33, 44}}, .image = "ui-ipad-disable-display-jump-swaps.png", .outlet = &G::disableJumpSwapsCoverup, .group = Group::Swaps, .action = &G::doTappedDimmedUI},
    {.kind = Kind::Button, .frame = {{467, 963}, {119, 38}}, .group = Group::Swaps, .action = &G::doTouchedSpecialSwapGauge},
    {.kind = Kind::Button, .frame = {{510, 815}, {34, 34}}, .image = "iphone-instant-refill-up.png", .outlet = &G::instantSwapRefillButton, .group = Group::Swaps, .action = &G::doSwapRefill, .pressedImage = "iphone-instant-refill-down.png"},
    {.kind = Kind::Button, .frame = {{510, 970}, {34, 34}}, .image = "iphone-instant-refill-up.png", .outlet = &G::instantSpecialSwapRefillButton, .group = Group::Swaps, .action = &G::doSpecialSwapRefill, .pressedImage = "iphone-instant-refill-down.png"},
    // The apocalypse lamp behind its button, the menu plate behind the menu button.
    {.kind = Kind::Image, .frame = {{653, 815}, {97, 112}}, .image = "ui-ipad-btn-as-on.png", .mac = {.moves = true, .origin = {1174, 535}}},
    {.kind = Kind::Button, .frame = {{653, 815}, {97, 112}}, .image = "ui-ipad-btn-as-off.png", .outlet = &G::apocalypseSwapButton, .action = &G::doApocalypseSwap, .pressedImage = "ui-ipad-btn-as-off.png",
     .mac = {.moves = true, .origin = {1174, 535}}},
    {.kind = Kind::Image, .frame = {{642, 918}, {97, 107}}, .image = "mac-gs-btn-menu.png", .mac = {.moves = true, .origin = {1174, 645}}},
    {.kind = Kind::Button, .frame = {{654, 934}, {75, 74}}, .outlet = &G::menuButton, .action = &G::doMenu, .mac = {.moves = true, .origin = {1174, 660}}},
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
constexpr CGFloat kColumnX = 1168;
constexpr CGSize kColumnButton = {98, 61};
constexpr struct {
  CGFloat y;
  const char* image;
  Action action;
} kCommandColumn[] = {
    {40, "mac-gs-btn-leaderboard.png", &G::doLeaderBoard},  {110, "mac-gs-btn-achievements.png", &G::doAchievements},
    {180, "mac-gs-btn-help.png", &G::launchTutorialInGame}, {250, "mac-gs-btn-scoring.png", &G::doScoring},
    {320, "mac-gs-btn-lookup.png", &G::doDictLookup},       {390, "mac-gs-btn-restart.png", &G::doRestartButton},
    {460, "mac-gs-btn-undo.png", &G::doUndo},
};

// The Mac's own pictures round the container.
constexpr CGRect kWires = {{288, 230}, {16, 386}};
// The left pipe of the word tube, at the tube's left end; the Mac shows it at half its
// picture's size, 4 points lower.
constexpr CGPoint kLeftConduit = {-3, 724};
constexpr CGFloat kLeftConduitDrop = 4;

constexpr bool outletFits(const Row& row) {
  switch (row.outlet.index()) {
    case 0: return true;
    case 1: return row.kind == Kind::Image;
    case 2: return row.kind == Kind::Label;
    case 3: return row.kind == Kind::Button;
    default: return row.kind == Kind::Strip;
  }
}
constexpr bool everyOutletFits() {
  for (const Row& row : kViewRows)
    if (!outletFits(row)) return false;
  return true;
}
static_assert(everyOutletFits(), "a row's field must hold the kind of view the row makes");

Ref<UIFont> fontOf(Font font) {
  switch (font) {
    case Font::Counter: return UIFont::fontWithName_size("Helvetica", 27);
    case Font::SwapCounter: return UIFont::fontWithName_size("Helvetica", 23);
    case Font::SpecialCounter: return UIFont::fontWithName_size("Helvetica", 18);
    case Font::Gigawatts: return UIFont::boldSystemFontOfSize(25);
    case Font::SuperSwaps: return UIFont::boldSystemFontOfSize(30);
    case Font::ButtonTitle: return UIFont::boldSystemFontOfSize(15);
    case Font::None: break;
  }
  return nullptr;
}

Ref<UIView> makeView(const Row& row) {
  switch (row.kind) {
    case Kind::Image: return ViewUtils::newImageViewWithFrame_andImageName(row.frame, row.image ? row.image : "");
    case Kind::Label: {
      auto label = UILabel::create(row.frame);
      label->setFont(fontOf(row.font));
      // The displays' warm amber, bright against their black glass.
      if (row.ink == Ink::Display) label->setTextColor(UIColor::colorWithRed_green_blue_alpha(1.0, 0.80, 0.35, 1));
      label->setBackgroundColor(UIColor::clearColor());
      label->setTextAlignment(UITextAlignmentCenter);
      return label;
    }
    case Kind::Button: {
      auto button = ViewUtils::newButtonWithFrame_andImageName(row.frame, row.image ? row.image : "");
      if (row.pressedImage)
        button->setImage_forState(UIImageMac::macImageNamed(row.pressedImage), UIControlStateHighlighted);
      if (row.font != Font::None) button->titleLabel()->setFont(fontOf(row.font));
      return button;
    }
    case Kind::Strip: {
      auto strip = UIScrollView::create(row.frame);
      strip->setClipsToBounds(true);
      return strip;
    }
  }
  return nullptr;
}

void connect(G& screen, const Outlet& outlet, const Ref<UIView>& view) {
  std::visit(
      [&](auto field) {
        using Field = decltype(field);
        if constexpr (!std::is_same_v<Field, std::monostate>) {
          using ViewType = typename std::remove_reference_t<decltype(screen.*field)>::element_type;
          screen.*field = std::dynamic_pointer_cast<ViewType>(view);
        }
      },
      outlet);
}

void setImage(UIView& view, const char* name) {
  const Ref<UIImage> picture = UIImageMac::macImageNamed(name);
  if (auto* imageView = dynamic_cast<UIImageView*>(&view)) imageView->setImage(picture);
  if (auto* button = dynamic_cast<UIButton*>(&view)) button->setImage_forState(picture, UIControlStateNormal);
}

// A point of the container as it lies on the surface once the container has moved.
constexpr CGPoint onSurface(CGPoint inContainer) { return {inContainer.x + kContainerShift, inContainer.y}; }

}  // namespace

Ref<NSObject> gameViewController::mouseCursorForEvent(UIEvent*) { return GameCursor::current(); }

void gameViewController::loadView() {
  const Ref<UIView> root = UIView::create(CGRectMake(0, 0, kSurface.width, kSurface.height));
  setView(root);
  subview = UIView::create(kContainer);
  root->addSubview(subview);
  const auto self = std::static_pointer_cast<gameViewController>(shared_from_this());

  std::vector<Ref<UIView>> views;
  for (const Row& row : kViewRows) {
    views.push_back(makeView(row));
    subview->addSubview(views.back());
    connect(*this, row.outlet, views.back());
    if (row.action)
      if (auto* control = dynamic_cast<UIControl*>(views.back().get()))
        control->addTarget_action_forControlEvents(self, row.action, UIControlEventTouchUpInside);
  }
  vegasLight7 = vegasLight6;
  // Shown while a saved game comes back: white, with the portrait splash.
  resumeMsgView = UIView::create(kContainer);
  resumeMsgView->setBackgroundColor(UIColor::whiteColor());
  resumeMsgView->addSubview(ViewUtils::newImageViewWithFrame_andImageName(kContainer, "Default-Portrait.png"));
  resumeMsgView->setHidden(true);
  subview->addSubview(resumeMsgView);

  // The Mac's changes, in their order. The workshop wall behind everything:
  root->insertSubview_atIndex(ViewUtils::newImageViewWithFrame_andImageName(CGRectMake(0, 0, kSurface.width, kSurface.height),
                                                                            "mac-gs-bg.png"),
                              0);
  // the riveted band along the surface's top, as high as its picture;
  const auto band = ViewUtils::newImageViewWithFrame_andImageName(CGRectZero, "mac-gs-bg-top.png");
  const CGFloat bandHeight = band->image() ? band->image()->size().height : 0;
  band->setFrame(CGRectMake(-kContainerShift, 0, kSurface.width, bandHeight));
  subview->insertSubview_atIndex(band, 0);
  // the tube's left pipe, at half its picture's size (the tablet's undo button is left out:
  // the command column has its own);
  const auto pipe = ViewUtils::newImageViewWithFrame_andImageName(CGRectZero, "mac-gs-conduit-left.png");
  const CGSize pipeSize = pipe->image() ? pipe->image()->size() : CGSizeZero;
  pipe->setFrame(CGRectMake(kLeftConduit.x, kLeftConduit.y + kLeftConduitDrop, pipeSize.width / 2, pipeSize.height / 2));
  subview->insertSubview_aboveSubview(pipe, tubeImgView);
  // the displays regrouped to the board's left, the apocalypse swap and the menu to its right.
  // What leaves the container joins the root view at the same place on the surface: a view
  // answers clicks only inside its superview's bounds.
  CGSize offset[std::size(kRegrouping)] = {};
  for (std::size_t g = 0; g < std::size(kRegrouping); ++g) {
    const auto& move = kRegrouping[g];
    for (std::size_t lead = 0; lead < std::size(kViewRows); ++lead)
      if (kViewRows[lead].group == move.group && kViewRows[lead].lead) {
        const CGPoint target = move.onSurface ? move.origin : onSurface(move.origin);
        const CGPoint from = onSurface(views[lead]->frame().origin);
        offset[g] = {target.x - from.x, target.y - from.y};
      }
  }
  for (std::size_t i = 0; i < std::size(kViewRows); ++i) {
    const Row& row = kViewRows[i];
    CGPoint origin = onSurface(row.frame.origin);
    for (std::size_t g = 0; g < std::size(kRegrouping); ++g)
      if (row.group == kRegrouping[g].group)
        origin = {origin.x + offset[g].width, origin.y + offset[g].height};
    if (row.mac.moves) origin = row.mac.origin;
    if (row.group != Group::None || row.mac.moves) ViewUtils::moveView_toOrigin_withNewSuper(views[i], origin, root);
    if (row.mac.size.width > 0) ViewUtils::resizeView_toSize(*views[i], row.mac.size);
    if (row.mac.image) setImage(*views[i], row.mac.image);
  }
  // the cable behind the plates;
  root->insertSubview_aboveSubview(ViewUtils::newImageViewWithFrame_andImageName(kWires, "mac-gs-wires.png"),
                                   root->subviews().front());
  // the command column;
  for (const auto& command : kCommandColumn) {
    const auto button = ViewUtils::newButtonWithFrame_andImageName(
        CGRectMake(kColumnX, command.y, kColumnButton.width, kColumnButton.height), command.image);
    button->addTarget_action_forControlEvents(self, command.action, UIControlEventTouchUpInside);
    root->addSubview(button);
  }
  // and the container in its place on the surface.
  ViewUtils::nudgeView_byOffset(*subview, CGSizeMake(kContainerShift, 0));
  subview->setBackgroundColor(UIColor::clearColor());
}
