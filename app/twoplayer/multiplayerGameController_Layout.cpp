// The two-player screen's view tree, built in code in the 1440 by 810 design space: the board
// in its 768 by 1024 container (shifted 408 to the right), the score panel beside it, the
// power-up, swaps, chat, menu and end-turn panels and the side buttons on the controller's
// view, the mine panel, the not-your-turn cover and the bonus layer in front. One table in
// drawing order, read by one builder; the frames are the final ones.
#include "UIButton.h"
#include "UIColor.h"
#include "UIFont.h"
#include "UIImage.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIScrollView.h"
#include "common/ImageCache.h"
#include "common/VOAvatarView.h"
#include "common/ViewUtils.h"
#include "common/bonusView.h"
#include "twoplayer/multiplayerGameController.h"

namespace {

using MP = multiplayerGameController;
using GVC = gameViewController;

enum class Parent : std::uint8_t { Root, Container, MinePanel, Cover };
enum class Kind : std::uint8_t { Image, Label, Button, Avatar, Scroll, View };
// How a label looks: digits grey on clear, the names white, the two panel texts white.
enum class Look : std::uint8_t { None, ScoreDigit, SwapDigit, WordsDigit, Alias, MineTitle, CoverText };

struct Element {
  Kind kind;
  Parent parent;
  CGRect frame;
  const char* image = nullptr;
  const char* text = nullptr;
  Look look = Look::None;
  bool hidden = false;
  Ref<UIImageView> MP::*imageSlot = nullptr;
  Ref<UILabel> MP::*labelSlot = nullptr;
  Ref<UIButton> MP::*buttonSlot = nullptr;
  Ref<VOAvatarView> MP::*avatarSlot = nullptr;
  void (MP::*action)() = nullptr;
  // The side buttons click on press and release like the board's own buttons.
  bool pressSounds = false;
};

constexpr CGRect R(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return {{x, y}, {w, h}}; }
constexpr CGRect kRoot = R(0, 0, 1440, 810);
constexpr CGRect kContainer = R(408, 0, 768, 1024);
constexpr CGRect kMinePanel = R(170, 540, 261, 756);

constexpr Element kElements[] = {
    // Board and its surroundings, in the container.
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(39, 32, 690, 684), .image = "wv-ui-ipad-vert-tile-bg.png",
     .imageSlot = &GVC::boardBgView},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(38, 32, 690, 685),
     .image = "wv-ui-ipad-vert-main-overlay-shadow.png"},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(4, -1, 765, 760), .image = "ipad-gs-uni-tile-border.png"},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(253, 8, 271, 37), .image = "ipad-gs-2p-title-badge-vorlix-wars.png"},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(272, 10, 36, 24),
     .image = "ipad-gs-1p-title-badge-vorlix-lighted-title-v.png", .imageSlot = &GVC::vegasLight1},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(303, 10, 27, 24),
     .image = "ipad-gs-1p-title-badge-vorlix-lighted-title-o.png", .imageSlot = &GVC::vegasLight2},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(325, 10, 27, 24),
     .image = "ipad-gs-1p-title-badge-vorlix-lighted-title-r.png", .imageSlot = &GVC::vegasLight3},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(346, 10, 29, 24),
     .image = "ipad-gs-1p-title-badge-vorlix-lighted-title-l.png", .imageSlot = &GVC::vegasLight4},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(370, 10, 27, 24),
     .image = "ipad-gs-1p-title-badge-vorlix-lighted-title-i.png", .imageSlot = &GVC::vegasLight5},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(392, 10, 29, 24),
     .image = "ipad-gs-1p-title-badge-vorlix-lighted-title-x.png", .imageSlot = &GVC::vegasLight6},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(418, 10, 81, 24),
     .image = "ipad-gs-2p-title-badge-vorlix-wars-lighted-title-wars.png", .imageSlot = &GVC::vegasLight7},
    // The left conduit takes half the right conduit picture's size (set by the builder).
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(34, 741, 60, 28), .image = "mac-gs-conduit-left.png"},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(619, 742, 120, 56), .image = "ipad-gs-uni-conduit-r.png"},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(118, 734, 533, 36), .image = "wv-ui-ipad-vert-wordtube-bg.png",
     .imageSlot = &GVC::tubeImgView},
    {.kind = Kind::Scroll, .parent = Parent::Container, .frame = R(114, 730, 540, 43)},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(81, 709, 606, 94), .image = "wv-ui-ipad-vert-wordtube-overlay.png"},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(76, 722, 631, 115), .image = "ipad-gs-uni-wordtube-ds.png"},
    // Score panel, in the container (left of the board once it is shifted).
    {.kind = Kind::Avatar, .parent = Parent::Container, .frame = R(-239, 78, 68, 68), .avatarSlot = &MP::avatar_1P_imageView},
    {.kind = Kind::Avatar, .parent = Parent::Container, .frame = R(-71, 208, 68, 68), .avatarSlot = &MP::avatar_2P_imageView},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(193, 940, 68, 68), .image = "ipad-gs-2p-gauge-avatar-cover.png",
     .hidden = true},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(24, 809, 68, 68), .image = "ipad-gs-2p-gauge-avatar-cover.png",
     .hidden = true},
    {.kind = Kind::Image, .parent = Parent::Container, .frame = R(-246, 70, 256, 230), .image = "ipad-gs-2p-gauge-score.png"},
    {.kind = Kind::Label, .parent = Parent::Container, .frame = R(-72, 121, 21, 33), .look = Look::ScoreDigit, .labelSlot = &GVC::scoreLabel_1},
    {.kind = Kind::Label, .parent = Parent::Container, .frame = R(-94, 121, 21, 33), .look = Look::ScoreDigit, .labelSlot = &GVC::scoreLabel_2},
    {.kind = Kind::Label, .parent = Parent::Container, .frame = R(-116, 121, 21, 33), .look = Look::ScoreDigit, .labelSlot = &GVC::scoreLabel_3},
    {.kind = Kind::Label, .parent = Parent::Container, .frame = R(-138, 121, 21, 33), .look = Look::ScoreDigit, .labelSlot = &GVC::scoreLabel_4},
    {.kind = Kind::Label, .parent = Parent::Container, .frame = R(-160, 121, 21, 33), .look = Look::ScoreDigit, .labelSlot = &GVC::scoreLabel_5},
    {.kind = Kind::Label, .parent = Parent::Container, .frame = R(-105, 204, 21, 33), .look = Look::ScoreDigit, .labelSlot = &MP::scoreLabel_1_2P},
    {.kind = Kind::Label, .parent = Parent::Container, .frame = R(-127, 204, 21, 33), .look = Look::ScoreDigit, .labelSlot = &MP::scoreLabel_2_2P},
    {.kind = Kind::Label, .parent = Parent::Container, .frame = R(-149, 204, 21, 33), .look = Look::ScoreDigit, .labelSlot = &MP::scoreLabel_3_2P},
    {.kind = Kind::Label, .parent = Parent::Container, .frame = R(-171, 204, 21, 33), .look = Look::ScoreDigit, .labelSlot = &MP::scoreLabel_4_2P},
    {.kind = Kind::Label, .parent = Parent::Container, .frame = R(-193, 204, 21, 33), .look = Look::ScoreDigit, .labelSlot = &MP::scoreLabel_5_2P},
    {.kind = Kind::Label, .parent = Parent::Container, .frame = R(-185, 152, 130, 21), .look = Look::Alias, .labelSlot = &MP::localPlayerAliasLabel},
    {.kind = Kind::Label, .parent = Parent::Container, .frame = R(-194, 181, 143, 21), .look = Look::Alias, .labelSlot = &MP::remotePlayerAliasLabel},
    // Power-up panel. The overlay, a frame open in the middle whose "POWER-UP" plate reaches
    // 24 points down, goes in front of the underlay and the icons: drawn first, the underlay
    // (from y 331) hid the lower half of its caption, and the mine icon (from 336) a part.
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(237, 331, 110, 110), .image = "ipad-gs-2p-powerup-ul.png"},
    {.kind = Kind::Button, .parent = Parent::Root, .frame = R(232, 320, 122, 136), .buttonSlot = &MP::powerupTutorialButton,
     .action = &MP::doPowerupTutorial},
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(250, 343, 85, 84), .image = "ipad-ig-2p-powerup-icon-2-special-swaps.png",
     .hidden = true, .imageSlot = &MP::powerupIcon_2basic_imageView},
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(250, 342, 86, 86), .image = "ipad-ig-2p-powerup-icon-toxic-power-game.png",
     .hidden = true, .imageSlot = &MP::powerupIcon_toxic_imageView},
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(242, 358, 100, 55), .image = "ipad-ig-2p-powerup-icon-wrench.png",
     .hidden = true, .imageSlot = &MP::powerupIcon_wrench_imageView},
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(244, 336, 98, 98), .image = "ipad-ig-2p-powerup-icon-mine.png",
     .hidden = true, .imageSlot = &MP::powerupIcon_mine_imageView},
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(245, 338, 94, 90), .image = "ipad-ig-2p-powerup-icon-1-special-swap.png",
     .hidden = true, .imageSlot = &MP::powerupIcon_1special_imageView},
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(226, 320, 136, 195), .image = "ipad-gs-2p-powerup-ol.png"},
    // Swaps panel.
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(208, 542, 172, 171), .image = "ipad-gs-2p-gauge-swaps.png"},
    {.kind = Kind::Label, .parent = Parent::Root, .frame = R(302, 597, 17, 29), .look = Look::SwapDigit, .labelSlot = &GVC::swapLabel_1},
    {.kind = Kind::Label, .parent = Parent::Root, .frame = R(281, 597, 17, 29), .look = Look::SwapDigit, .labelSlot = &GVC::swapLabel_2},
    {.kind = Kind::Label, .parent = Parent::Root, .frame = R(259, 597, 17, 29), .look = Look::SwapDigit, .labelSlot = &GVC::swapLabel_3},
    {.kind = Kind::Label, .parent = Parent::Root, .frame = R(287, 636, 22, 29), .look = Look::WordsDigit,
     .labelSlot = &GVC::numWordsNextLabel_1},
    {.kind = Kind::Label, .parent = Parent::Root, .frame = R(272, 636, 21, 29), .look = Look::WordsDigit,
     .labelSlot = &GVC::numWordsNextLabel_2},
    // Chat, menu and end-turn panels.
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(1177, 410, 96, 135), .image = "ipad-gs-2p-btn-chat-bg.png"},
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(1205, 448, 24, 24), .image = "ipad-gs-2p-btn-chat-indicator-light-on.png",
     .imageSlot = &MP::chatIndicator_imageView},
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(1197, 431, 41, 14), .image = "ipad-gs-2p-btn-chat-label.png"},
    {.kind = Kind::Button, .parent = Parent::Root, .frame = R(1177, 410, 80, 116), .buttonSlot = &GVC::chatButton, .action = &MP::doChat},
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(1174, 540, 97, 107), .image = "ipad-gs-uni-btn-bg.png"},
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(1194, 554, 58, 79), .image = "ipad-gs-uni-btn-menu.png"},
    {.kind = Kind::Button, .parent = Parent::Root, .frame = R(1179, 556, 75, 74), .buttonSlot = &GVC::menuButton, .action = &MP::doMenu},
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(1174, 643, 97, 107), .image = "ipad-gs-uni-btn-bg.png"},
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(1195, 652, 56, 92), .image = "ipad-gs-2p-btn-end-turn.png"},
    {.kind = Kind::Button, .parent = Parent::Root, .frame = R(1181, 643, 72, 92), .buttonSlot = &GVC::endTurnButton,
     .action = &MP::doEndTurn},
    // Side buttons of the Mac.
    {.kind = Kind::Button, .parent = Parent::Root, .frame = R(1168, 40, 98, 61), .image = "mac-gs-2p-btn-resign.png",
     .action = &MP::doResignMac, .pressSounds = true},
    {.kind = Kind::Button, .parent = Parent::Root, .frame = R(1168, 110, 98, 61), .image = "mac-gs-btn-help.png",
     .action = &MP::launchTutorialInGame, .pressSounds = true},
    {.kind = Kind::Button, .parent = Parent::Root, .frame = R(1168, 180, 98, 61), .image = "mac-gs-btn-scoring.png",
     .action = &GVC::doScoring, .pressSounds = true},
    {.kind = Kind::Button, .parent = Parent::Root, .frame = R(1168, 250, 98, 61), .image = "mac-gs-btn-lookup.png",
     .action = &GVC::doDictLookup, .pressSounds = true},
    {.kind = Kind::Button, .parent = Parent::Root, .frame = R(1168, 320, 98, 61), .image = "mac-gs-btn-undo.png",
     .action = &MP::doUndo, .pressSounds = true},
    // Mine panel (its own frame is kMinePanel).
    {.kind = Kind::Image, .parent = Parent::MinePanel, .frame = R(0, -2, 261, 756), .image = "mac-gs-uni-keyboard-bkg.png"},
    {.kind = Kind::Image, .parent = Parent::MinePanel, .frame = R(18, 71, 208, 52), .image = "shared-og-uni-gigawatt-box.png"},
    {.kind = Kind::Label, .parent = Parent::MinePanel, .frame = R(19, 69, 208, 51), .text = "PLANT 2 MINES!", .look = Look::MineTitle},
    // Not-your-turn cover (its own frame is the whole view).
    {.kind = Kind::View, .parent = Parent::Cover, .frame = kRoot},
    {.kind = Kind::Image, .parent = Parent::Cover, .frame = R(715, 758, 150, 42), .image = "shared-alert-blackbox.png"},
    {.kind = Kind::Label, .parent = Parent::Cover, .frame = R(717, 769, 145, 21), .text = "NOT YOUR TURN", .look = Look::CoverText},
    {.kind = Kind::Button, .parent = Parent::Cover, .frame = kRoot, .action = &MP::doExitNotYourTurn},
};

Ref<UIImageView> imageView(CGRect frame, const char* name) { return ViewUtils::newImageViewWithFrame_andImageName(frame, name); }

Ref<UIColor> titleColor() { return UIColor::colorWithRed_green_blue_alpha(0.196, 0.31, 0.522, 1); }

void styleLabel(UILabel& label, Look look, const char* text) {
  label.setBackgroundColor(UIColor::clearColor());
  label.setText(text ? text : "");
  switch (look) {
    case Look::ScoreDigit:
    case Look::SwapDigit:
    case Look::WordsDigit: {
      static constexpr float kSizes[] = {27, 23, 19};
      const float size = kSizes[static_cast<int>(look) - static_cast<int>(Look::ScoreDigit)];
      label.setFont(UIFont::fontWithName_size("Helvetica", size));
      label.setText("0");
      label.setTextColor(UIColor::colorWithWhite_alpha(0.333, 1));
      label.setTextAlignment(look == Look::WordsDigit ? UITextAlignmentCenter : UITextAlignmentRight);
      break;
    }
    case Look::Alias:
      label.setFont(UIFont::systemFontOfSize(13));
      label.setTextColor(UIColor::whiteColor());
      label.setTextAlignment(UITextAlignmentCenter);
      label.setAdjustsFontSizeToFitWidth(true);
      label.setMinimumFontSize(10);
      break;
    case Look::MineTitle:
      label.setFont(UIFont::boldSystemFontOfSize(22));
      label.setTextColor(UIColor::whiteColor());
      label.setTextAlignment(UITextAlignmentCenter);
      label.setNumberOfLines(0);
      break;
    case Look::CoverText:
      label.setFont(UIFont::systemFontOfSize(14));
      label.setTextColor(UIColor::whiteColor());
      label.setTextAlignment(UITextAlignmentCenter);
      break;
    case Look::None:
      break;
  }
}

}  // namespace

void multiplayerGameController::loadView() {
  const auto root = UIView::create(kRoot);
  setView(root);
  root->addSubview(imageView(kRoot, "mac-gs-bg.png"));
  subview = UIView::create(kContainer);
  subview->setBackgroundColor(UIColor::clearColor());
  // The top of the background reaches the screen's left edge once the container is shifted.
  const auto top = GetUIImageNamed("mac-gs-bg-top.png");
  const CGFloat topHeight = top && top->size().width > 0 ? top->size().height * 1440 / top->size().width : 810;
  subview->addSubview(imageView(CGRectMake(-kContainer.origin.x, 0, 1440, topHeight), "mac-gs-bg-top.png"));
  root->addSubview(subview);

  placeminespanel = UIView::create(kMinePanel);
  placeminespanel->setBackgroundColor(UIColor::clearColor());
  placeminespanel->setHidden(true);
  dimBoard = UIView::create(kRoot);
  dimBoard->setBackgroundColor(UIColor::clearColor());
  dimBoard->setHidden(true);
  const Ref<UIView> parents[] = {root, subview, placeminespanel, dimBoard};

  const auto self = std::static_pointer_cast<multiplayerGameController>(shared_from_this());
  const auto rightConduit = GetUIImageNamed("ipad-gs-uni-conduit-r.png");
  for (const Element& e : kElements) {
    Ref<UIView> view;
    switch (e.kind) {
      case Kind::Image: {
        CGRect frame = e.frame;
        if (std::string_view(e.image) == "mac-gs-conduit-left.png" && rightConduit)
          frame.size = CGSizeMake(rightConduit->size().width / 2, rightConduit->size().height / 2);
        auto image = imageView(frame, e.image);
        if (e.imageSlot) this->*e.imageSlot = image;
        view = image;
        break;
      }
      case Kind::Label: {
        auto label = UILabel::create(e.frame);
        styleLabel(*label, e.look, e.text);
        if (e.labelSlot) this->*e.labelSlot = label;
        view = label;
        break;
      }
      case Kind::Button: {
        auto button = UIButton::buttonWithType(UIButtonTypeCustom);
        button->setFrame(e.frame);
        if (e.image) button->setImage_forState(GetUIImageNamed(e.image), UIControlStateNormal);
        button->setTitleColor_forState(titleColor(), UIControlStateNormal);
        button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateHighlighted);
        if (e.action) button->addTarget_action_forControlEvents(self, e.action, UIControlEventTouchUpInside);
        if (e.pressSounds) addPressSounds(*button);
        if (e.buttonSlot) this->*e.buttonSlot = button;
        view = button;
        break;
      }
      case Kind::Avatar: {
        auto avatar = VOAvatarView::initFromInterface(e.frame);
        if (e.avatarSlot) this->*e.avatarSlot = avatar;
        view = avatar;
        break;
      }
      case Kind::Scroll: {
        scrollView = UIScrollView::create(e.frame);
        scrollView->setBackgroundColor(UIColor::blackColor());
        scrollView->setClipsToBounds(true);
        view = scrollView;
        break;
      }
      case Kind::View: {
        // The cover's dimming layer.
        view = UIView::create(e.frame);
        view->setBackgroundColor(UIColor::blackColor());
        view->setAlpha(0.4);
        break;
      }
    }
    view->setHidden(e.hidden);
    parents[static_cast<int>(e.parent)]->addSubview(view);
  }

  resumeMsgView = UIView::create(CGRectMake(0, 0, kContainer.size.width, kContainer.size.height));
  resumeMsgView->setBackgroundColor(UIColor::whiteColor());
  resumeMsgView->addSubview(imageView(resumeMsgView->bounds(), "Default-Portrait.png"));
  resumeMsgView->setHidden(true);
  subview->addSubview(resumeMsgView);

  root->addSubview(placeminespanel);
  root->addSubview(dimBoard);
  bonusMac = bonusView::create(root->bounds());
  root->addSubview(bonusMac);
}
