// The two-player screen's view tree, built in code in the 1440 by 810 design space: the board
// in its 768 by 1024 container (shifted 408 to the right), the score panel beside it, the
// power-up, swaps, chat, menu and end-turn panels and the side buttons on the controller's
// view, the mine panel, the not-your-turn cover and the bonus layer in front. One table of view
// rows for each of the four views they go in, in drawing order, read by the common table
// builder; the frames are the final ones.
#include <variant>

#include "UIButton.h"
#include "UIColor.h"
#include "UIImage.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIScrollView.h"
#include "common/ImageCache.h"
#include "common/VOAvatarView.h"
#include "common/ViewOutlet.h"
#include "common/ViewRow.h"
#include "common/ViewTableBuilder.h"
#include "common/ViewTableHost.h"
#include "common/ViewUtils.h"
#include "common/bonusView.h"
#include "twoplayer/multiplayerGameController.h"

namespace multiplayerGameController_Layout {
namespace {

using MP = multiplayerGameController;
using GVC = gameViewController;
using Outlet = std::variant<std::monostate, Ref<UIImageView> MP::*, Ref<UILabel> MP::*, Ref<UIButton> MP::*,
                            Ref<VOAvatarView> MP::*, Ref<UIScrollView> MP::*>;
using Action = void (MP::*)();

// The fields the tables fill, numbered by their place here (0: none).
constexpr Outlet kOutlets[] = {
    std::monostate{},
    &GVC::boardBgView, &GVC::vegasLight1, &GVC::vegasLight2, &GVC::vegasLight3, &GVC::vegasLight4, &GVC::vegasLight5,
    &GVC::vegasLight6, &GVC::vegasLight7, &GVC::tubeImgView, &GVC::scrollView, &MP::avatar_1P_imageView,
    &MP::avatar_2P_imageView, &GVC::scoreLabel_1, &GVC::scoreLabel_2, &GVC::scoreLabel_3, &GVC::scoreLabel_4,
    &GVC::scoreLabel_5, &MP::scoreLabel_1_2P, &MP::scoreLabel_2_2P, &MP::scoreLabel_3_2P, &MP::scoreLabel_4_2P,
    &MP::scoreLabel_5_2P, &MP::localPlayerAliasLabel, &MP::remotePlayerAliasLabel, &MP::powerupTutorialButton,
    &MP::powerupIcon_2basic_imageView, &MP::powerupIcon_toxic_imageView, &MP::powerupIcon_wrench_imageView,
    &MP::powerupIcon_mine_imageView, &MP::powerupIcon_1special_imageView, &GVC::swapLabel_1, &GVC::swapLabel_2,
    &GVC::swapLabel_3, &GVC::numWordsNextLabel_1, &GVC::numWordsNextLabel_2, &MP::chatIndicator_imageView,
    &GVC::chatButton, &GVC::menuButton, &GVC::endTurnButton,
};
constexpr int slot(Outlet field) { return numberIn(kOutlets, field); }

// What the tables' clicks send, numbered by the screen's own enum (see numberedList).
namespace act {
enum : int {
  none, doPowerupTutorial, doChat, doMenu, doEndTurn, doResignMac, launchTutorialInGame, doScoring, doDictLookup,
  doUndo, doExitNotYourTurn,
  count
};
}  // namespace act
constexpr auto kActions = numberedList<act::count, Action>({
    {act::doPowerupTutorial, &MP::doPowerupTutorial}, {act::doChat, &MP::doChat}, {act::doMenu, &MP::doMenu},
    {act::doEndTurn, &MP::doEndTurn}, {act::doResignMac, &MP::doResignMac},
    {act::launchTutorialInGame, &MP::launchTutorialInGame}, {act::doScoring, &GVC::doScoring},
    {act::doDictLookup, &GVC::doDictLookup}, {act::doUndo, &MP::doUndo},
    {act::doExitNotYourTurn, &MP::doExitNotYourTurn},
});

// What only this screen's host reads of a row.
enum Mark : unsigned {
  kAvatar = 1,       // a player's avatar, of the avatar's own class
  kPressSounds = 2,  // the side buttons click on press and release like the board's own buttons
  kLeftConduit = 4,  // the left conduit: half as large as the right conduit's picture
};

constexpr CGRect R(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return {{x, y}, {w, h}}; }
constexpr CGRect kRoot = R(0, 0, 1440, 810);
constexpr CGRect kContainer = R(408, 0, 768, 1024);
constexpr CGRect kMinePanel = R(170, 540, 261, 756);

constexpr ViewColour kDigitGrey = {0.333f, 0.333f, 0.333f, 1};

constexpr ViewRow image(CGRect frame, const char* name, int field = 0, bool hidden = false, unsigned marks = 0) {
  return {.kind = ViewKind::Image, .frame = frame, .slot = field, .marks = marks, .image = name, .hidden = hidden,
          .flags = FromInterface};
}
// A power-up's icon, shown only while its power-up is the one offered.
constexpr ViewRow icon(CGRect frame, const char* name, int field) { return image(frame, name, field, true); }
constexpr ViewRow button(CGRect frame, int action, int field = 0, const char* name = nullptr, unsigned marks = 0) {
  return {.kind = ViewKind::Button, .frame = frame, .slot = field, .action = action, .marks = marks, .image = name};
}
constexpr ViewRow sideButton(CGFloat y, const char* name, int action) {
  return button(R(1168, y, 98, 61), action, 0, name, kPressSounds);
}
constexpr ViewRow label(CGRect frame, const char* text, ViewFont font, ViewColour ink, UITextAlignment align,
                        int field = 0, int lines = 1, float shrinkTo = 0) {
  return {.kind = ViewKind::Label, .frame = frame, .slot = field, .text = text, .font = font, .colour = ink,
          .background = kClearColour, .align = align, .lines = lines, .minFontSize = shrinkTo};
}
// The counters' digits, grey on clear: the score's and the swaps' right-aligned, the words' centred.
constexpr ViewRow scoreDigit(CGRect frame, int field) {
  return label(frame, "0", namedFont("Helvetica", 27), kDigitGrey, UITextAlignmentRight, field);
}
constexpr ViewRow swapDigit(CGRect frame, int field) {
  return label(frame, "0", namedFont("Helvetica", 23), kDigitGrey, UITextAlignmentRight, field);
}
constexpr ViewRow wordsDigit(CGRect frame, int field) {
  return label(frame, "0", namedFont("Helvetica", 19), kDigitGrey, UITextAlignmentCenter, field);
}
// A player's name, white, shrinking to fit down to size 10.
constexpr ViewRow alias(CGRect frame, int field) {
  return label(frame, "", systemFont(13), kWhiteColour, UITextAlignmentCenter, field, 1, 10);
}
constexpr ViewRow avatar(CGRect frame, int field) {
  return {.kind = ViewKind::Image, .frame = frame, .slot = field, .marks = kAvatar};
}

// The board and its surroundings, then the score panel (left of the board once the container
// is shifted), in the container.
constexpr ViewRow kContainerRows[] = {
    image(R(39, 32, 690, 684), "wv-ui-ipad-vert-tile-bg.png", slot(&GVC::boardBgView)),
    image(R(38, 32, 690, 685), "wv-ui-ipad-vert-main-overlay-shadow.png"),
    image(R(4, -1, 765, 760), "ipad-gs-uni-tile-border.png"),
    image(R(253, 8, 271, 37), "ipad-gs-2p-title-badge-vorlix-wars.png"),
    image(R(272, 10, 36, 24), "ipad-gs-1p-title-badge-vorlix-lighted-title-v.png", slot(&GVC::vegasLight1)),
    image(R(303, 10, 27, 24), "ipad-gs-1p-title-badge-vorlix-lighted-title-o.png", slot(&GVC::vegasLight2)),
    image(R(325, 10, 27, 24), "ipad-gs-1p-title-badge-vorlix-lighted-title-r.png", slot(&GVC::vegasLight3)),
    image(R(346, 10, 29, 24), "ipad-gs-1p-title-badge-vorlix-lighted-title-l.png", slot(&GVC::vegasLight4)),
    image(R(370, 10, 27, 24), "ipad-gs-1p-title-badge-vorlix-lighted-title-i.png", slot(&GVC::vegasLight5)),
    image(R(392, 10, 29, 24), "ipad-gs-1p-title-badge-vorlix-lighted-title-x.png", slot(&GVC::vegasLight6)),
    image(R(418, 10, 81, 24), "ipad-gs-2p-title-badge-vorlix-wars-lighted-title-wars.png", slot(&GVC::vegasLight7)),
    image(R(34, 741, 60, 28), "mac-gs-conduit-left.png", 0, false, kLeftConduit),
    image(R(619, 742, 120, 56), "ipad-gs-uni-conduit-r.png"),
    image(R(118, 734, 533, 36), "wv-ui-ipad-vert-wordtube-bg.png", slot(&GVC::tubeImgView)),
    {.kind = ViewKind::Scroll, .frame = R(114, 730, 540, 43), .slot = slot(&GVC::scrollView),
     .background = kBlackColour, .flags = ClipsToBounds},
    image(R(81, 709, 606, 94), "wv-ui-ipad-vert-wordtube-overlay.png"),
    image(R(76, 722, 631, 115), "ipad-gs-uni-wordtube-ds.png"),
    avatar(R(-239, 78, 68, 68), slot(&MP::avatar_1P_imageView)),
    avatar(R(-71, 208, 68, 68), slot(&MP::avatar_2P_imageView)),
    image(R(193, 940, 68, 68), "ipad-gs-2p-gauge-avatar-cover.png", 0, true),
    image(R(24, 809, 68, 68), "ipad-gs-2p-gauge-avatar-cover.png", 0, true),
    image(R(-246, 70, 256, 230), "ipad-gs-2p-gauge-score.png"),
    scoreDigit(R(-72, 121, 21, 33), slot(&GVC::scoreLabel_1)),
    scoreDigit(R(-94, 121, 21, 33), slot(&GVC::scoreLabel_2)),
    scoreDigit(R(-116, 121, 21, 33), slot(&GVC::scoreLabel_3)),
    scoreDigit(R(-138, 121, 21, 33), slot(&GVC::scoreLabel_4)),
    scoreDigit(R(-160, 121, 21, 33), slot(&GVC::scoreLabel_5)),
    scoreDigit(R(-105, 204, 21, 33), slot(&MP::scoreLabel_1_2P)),
    scoreDigit(R(-127, 204, 21, 33), slot(&MP::scoreLabel_2_2P)),
    scoreDigit(R(-149, 204, 21, 33), slot(&MP::scoreLabel_3_2P)),
    scoreDigit(R(-171, 204, 21, 33), slot(&MP::scoreLabel_4_2P)),
    scoreDigit(R(-193, 204, 21, 33), slot(&MP::scoreLabel_5_2P)),
    alias(R(-185, 152, 130, 21), slot(&MP::localPlayerAliasLabel)),
    alias(R(-194, 181, 143, 21), slot(&MP::remotePlayerAliasLabel)),
};

constexpr ViewRow kRootRows[] = {
    // Power-up panel. The overlay, a frame open in the middle whose "POWER-UP" plate reaches
    // 24 points down, goes in front of the underlay and the icons: drawn first, the underlay
    // (from y 331) hid the lower half of its caption, and the mine icon (from 336) a part.
    image(R(237, 331, 110, 110), "ipad-gs-2p-powerup-ul.png"),
    button(R(232, 320, 122, 136), act::doPowerupTutorial, slot(&MP::powerupTutorialButton)),
    icon(R(250, 343, 85, 84), "ipad-ig-2p-powerup-icon-2-special-swaps.png", slot(&MP::powerupIcon_2basic_imageView)),
    icon(R(250, 342, 86, 86), "ipad-ig-2p-powerup-icon-toxic-power-game.png", slot(&MP::powerupIcon_toxic_imageView)),
    icon(R(242, 358, 100, 55), "ipad-ig-2p-powerup-icon-wrench.png", slot(&MP::powerupIcon_wrench_imageView)),
    icon(R(244, 336, 98, 98), "ipad-ig-2p-powerup-icon-mine.png", slot(&MP::powerupIcon_mine_imageView)),
    icon(R(245, 338, 94, 90), "ipad-ig-2p-powerup-icon-1-special-swap.png", slot(&MP::powerupIcon_1special_imageView)),
    image(R(226, 320, 136, 195), "ipad-gs-2p-powerup-ol.png"),
    // Swaps panel.
    image(R(208, 542, 172, 171), "ipad-gs-2p-gauge-swaps.png"),
    swapDigit(R(302, 597, 17, 29), slot(&GVC::swapLabel_1)),
    swapDigit(R(281, 597, 17, 29), slot(&GVC::swapLabel_2)),
    swapDigit(R(259, 597, 17, 29), slot(&GVC::swapLabel_3)),
    wordsDigit(R(287, 636, 22, 29), slot(&GVC::numWordsNextLabel_1)),
    wordsDigit(R(272, 636, 21, 29), slot(&GVC::numWordsNextLabel_2)),
    // Chat, menu and end-turn panels.
    image(R(1177, 410, 96, 135), "ipad-gs-2p-btn-chat-bg.png"),
    image(R(1205, 448, 24, 24), "ipad-gs-2p-btn-chat-indicator-light-on.png", slot(&MP::chatIndicator_imageView)),
    image(R(1197, 431, 41, 14), "ipad-gs-2p-btn-chat-label.png"),
    button(R(1177, 410, 80, 116), act::doChat, slot(&GVC::chatButton)),
    image(R(1174, 540, 97, 107), "ipad-gs-uni-btn-bg.png"),
    image(R(1194, 554, 58, 79), "ipad-gs-uni-btn-menu.png"),
    button(R(1179, 556, 75, 74), act::doMenu, slot(&GVC::menuButton)),
    image(R(1174, 643, 97, 107), "ipad-gs-uni-btn-bg.png"),
    image(R(1195, 652, 56, 92), "ipad-gs-2p-btn-end-turn.png"),
    button(R(1181, 643, 72, 92), act::doEndTurn, slot(&GVC::endTurnButton)),
    // Side buttons of the Mac.
    sideButton(40, "mac-gs-2p-btn-resign.png", act::doResignMac),
    sideButton(110, "mac-gs-btn-help.png", act::launchTutorialInGame),
    sideButton(180, "mac-gs-btn-scoring.png", act::doScoring),
    sideButton(250, "mac-gs-btn-lookup.png", act::doDictLookup),
    sideButton(320, "mac-gs-btn-undo.png", act::doUndo),
};

// The mine panel's views (the panel's own frame is kMinePanel).
constexpr ViewRow kMinePanelRows[] = {
    image(R(0, -2, 261, 756), "mac-gs-uni-keyboard-bkg.png"),
    image(R(18, 71, 208, 52), "shared-og-uni-gigawatt-box.png"),
    label(R(19, 69, 208, 51), "PLANT 2 MINES!", boldSystemFont(22), kWhiteColour, UITextAlignmentCenter, 0, 0),
};

// The not-your-turn cover's views (the cover is the whole view): a dimming layer, the notice,
// and a button over all of it that takes the click.
constexpr ViewRow kCoverRows[] = {
    {.kind = ViewKind::View, .frame = kRoot, .background = kBlackColour, .alpha = 0.4},
    image(R(715, 758, 150, 42), "shared-alert-blackbox.png"),
    label(R(717, 769, 145, 21), "NOT YOUR TURN", systemFont(14), kWhiteColour, UITextAlignmentCenter),
    button(kRoot, act::doExitNotYourTurn),
};

// The screen's reading of the tables' numbers and marks.
class ScreenHost final : public ViewTableHost {
 public:
  explicit ScreenHost(MP& screen) : screen_(screen) {}

  Ref<UIView> create(const ViewRow& row) override {
    if (!(row.marks & kAvatar)) return nullptr;
    // The avatar comes as its interface file makes it, hidden; the row says whether it shows.
    auto avatar = VOAvatarView::initFromInterface(row.frame);
    avatar->setHidden(row.hidden);
    return avatar;
  }
  void made(const ViewRow& row, const Ref<UIView>& view) override {
    storeView(screen_, kOutlets[row.slot], view);
    if (row.marks & kPressSounds) screen_.addPressSounds(static_cast<UIButton&>(*view));
    if (row.marks & kLeftConduit)
      if (const auto picture = GetUIImageNamed(row.image ? row.image : ""))
        ViewUtils::resizeView_toSize(*view, CGSizeMake(picture->size().width / 2, picture->size().height / 2));
  }
  void connect(UIControl& control, int action) override {
    control.addTarget_action_forControlEvents(std::static_pointer_cast<MP>(screen_.shared_from_this()),
                                              kActions[static_cast<std::size_t>(action)], UIControlEventTouchUpInside);
  }

 private:
  MP& screen_;
};

Ref<UIImageView> imageView(CGRect frame, const char* name) { return ViewUtils::newImageViewWithFrame_andImageName(frame, name); }

Ref<UIView> clearView(CGRect frame) {
  auto view = UIView::create(frame);
  view->setBackgroundColor(UIColor::clearColor());
  return view;
}

}  // namespace
}  // namespace multiplayerGameController_Layout

void multiplayerGameController::loadView() {
  namespace layout = multiplayerGameController_Layout;
  const auto root = UIView::create(layout::kRoot);
  setView(root);
  root->addSubview(layout::imageView(layout::kRoot, "mac-gs-bg.png"));
  subview = layout::clearView(layout::kContainer);
  // The top of the background reaches the screen's left edge once the container is shifted.
  const auto top = GetUIImageNamed("mac-gs-bg-top.png");
  const CGFloat topHeight = top && top->size().width > 0 ? top->size().height * 1440 / top->size().width : 810;
  subview->addSubview(layout::imageView(CGRectMake(-layout::kContainer.origin.x, 0, 1440, topHeight), "mac-gs-bg-top.png"));
  root->addSubview(subview);
  placeminespanel = layout::clearView(layout::kMinePanel);
  placeminespanel->setHidden(true);
  dimBoard = layout::clearView(layout::kRoot);
  dimBoard->setHidden(true);

  layout::ScreenHost host(*this);
  ViewTableBuilder::add(*subview, layout::kContainerRows, host);
  ViewTableBuilder::add(*root, layout::kRootRows, host);
  ViewTableBuilder::add(*placeminespanel, layout::kMinePanelRows, host);
  ViewTableBuilder::add(*dimBoard, layout::kCoverRows, host);

  resumeMsgView = UIView::create(CGRectMake(0, 0, layout::kContainer.size.width, layout::kContainer.size.height));
  resumeMsgView->setBackgroundColor(UIColor::whiteColor());
  resumeMsgView->addSubview(layout::imageView(resumeMsgView->bounds(), "Default-Portrait.png"));
  resumeMsgView->setHidden(true);
  subview->addSubview(resumeMsgView);

  root->addSubview(placeminespanel);
  root->addSubview(dimBoard);
  bonusMac = bonusView::create(root->bounds());
  root->addSubview(bonusMac);
}
