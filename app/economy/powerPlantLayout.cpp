#include "economy/powerPlantLayout.h"

#include <algorithm>
#include <span>
#include <vector>

#include "UIButton.h"
#include "UIColor.h"
#include "UIFont.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIStringDrawing.h"
#include "economy/powerPlantView.h"
#include "common/RedBorderedButton.h"
#include "common/UIImageMac.h"
#include "common/Localization.h"

namespace {
using PP = powerPlantView;

enum class Kind : unsigned char { Image, Label, Button, Group };
enum class Tone : unsigned char { Black, White, Red, Blue };
enum Flag : unsigned {
  kHidden = 1,
  kRedBordered = 2,
  kRedBox = 4,       // a framed box whose image is stretched (redBoxImages)
  kListed = 8,       // a label of the `labels` array
  kDisabled = 16,
  kPlainFont = 32,   // the plain system font instead of the bold one
  kSmallSound = 64,  // buttonDownSmall on touch down
  kOnBorder = 128,   // a box's title standing on the box's top border: it lies over the box on
                     // a plate that breaks the border there, so no red line runs through it
};

struct Spec {
  Kind kind;
  CGRect frame;
  const char* text = nullptr;        // a label's text or a button's title
  const char* image = nullptr;       // an image view's image, a button's normal image
  const char* background = nullptr;  // a button's background image
  float size = 0;
  Tone tone = Tone::Black;
  UITextAlignment align = UITextAlignmentLeft;
  int lines = 1;
  float shrinkTo = 0;  // the smallest font size when shrinking to fit; 0 keeps the size
  unsigned flags = 0;
  int tag = 0;
  Ref<UILabel> PP::*label = nullptr;
  Ref<UIImageView> PP::*imageField = nullptr;
  Ref<UIView> PP::*viewField = nullptr;
  void (PP::*action)() = nullptr;
  std::span<const Spec> children = {};
};

constexpr Spec image(CGRect f, const char* name, unsigned flags = 0, Ref<UIImageView> PP::*field = nullptr) {
  return {.kind = Kind::Image, .frame = f, .image = name, .flags = flags, .imageField = field};
}
constexpr Spec label(CGRect f, const char* text, float size, Tone tone, UITextAlignment align, unsigned flags = 0,
                     Ref<UILabel> PP::*field = nullptr, float shrinkTo = 0, int lines = 1) {
  return {.kind = Kind::Label, .frame = f, .text = text, .size = size, .tone = tone, .align = align,
          .lines = lines, .shrinkTo = shrinkTo, .flags = flags, .label = field};
}
// A field label: it shrinks to fit, down to size 10.
constexpr Spec figure(CGRect f, const char* text, float size, Tone tone, UITextAlignment align,
                      Ref<UILabel> PP::*field, unsigned flags = 0) {
  return label(f, text, size, tone, align, flags, field, 10);
}
constexpr Spec button(CGRect f, void (PP::*action)(), const char* title = nullptr, unsigned flags = 0,
                      const char* image = nullptr, const char* background = nullptr, int tag = 0) {
  return {.kind = Kind::Button, .frame = f, .text = title, .image = image, .background = background,
          .flags = flags, .tag = tag, .action = action};
}
constexpr Spec group(CGRect f, std::span<const Spec> children, Ref<UIView> PP::*field = nullptr, unsigned flags = 0) {
  return {.kind = Kind::Group, .frame = f, .flags = flags, .viewField = field, .children = children};
}

constexpr CGRect kPage = CGRectMake(0, 0, 765, 760);
constexpr CGRect kStrip = CGRectMake(0, 0, 146, 745);
constexpr CGRect kPageTitle = CGRectMake(210, 31, 445, 58);
constexpr CGRect kContainer = CGRectMake(203, 97, 459, 807);
constexpr auto L = UITextAlignmentLeft;
constexpr auto C = UITextAlignmentCenter;
constexpr auto R = UITextAlignmentRight;

// --- Earn page -----------------------------------------------------------------------------
constexpr Spec kTwitterRow[] = {
    button(CGRectMake(3, 4, 151, 36), &PP::doFollowTwitter, nullptr, 0, nullptr, "shop-earn-btn-follow.png"),
};

constexpr Spec kEarnRows[] = {
    image(CGRectMake(5, 46, 440, 2), "ipad-ig-2p-divider.png"),
    image(CGRectMake(5, 81, 440, 2), "ipad-ig-2p-divider.png"),
    image(CGRectMake(5, 154, 440, 2), "ipad-ig-2p-divider.png"),
    image(CGRectMake(5, 217, 440, 2), "ipad-ig-2p-divider.png"),
    image(CGRectMake(5, 280, 440, 2), "ipad-ig-2p-divider.png"),
    image(CGRectMake(5, 343, 440, 2), "ipad-ig-2p-divider.png"),
    image(CGRectMake(5, 406, 440, 2), "ipad-ig-2p-divider.png"),
    image(CGRectMake(5, 566, 440, 2), "ipad-ig-2p-divider.png"),
    // Follow
    group(CGRectMake(5, 5, 435, 45), kTwitterRow, &PP::twitterView),
    figure(CGRectMake(335, 9, 100, 30), "99", 21, Tone::Blue, R, &PP::pay_follow),
    // Word of the day
    label(CGRectMake(8, 50, 250, 30), "VURO OF THE DAY", 21, Tone::Black, L),
    button(CGRectMake(218, 51, 27, 27), &PP::doWeldofDay, "?", 0, "shared-ig-uni-btn-question-mark.png"),
    label(CGRectMake(335, 50, 100, 30), "+20-100", 21, Tone::Blue, R),
    // Score
    label(CGRectMake(8, 95, 250, 30), "SCORE POINTS!", 21, Tone::Black, L),
    label(CGRectMake(9, 124, 350, 25), "Credited when game ends.", 13, Tone::Red, L),
    label(CGRectMake(334, 80, 25, 30), "+1", 21, Tone::Blue, R),
    label(CGRectMake(367, 71, 75, 60), "/ 200 PTS\nSCORED", 14, Tone::Red, C, 0, &PP::denominatorPtsScored, 0, 2),
    button(CGRectMake(376, 122, 58, 29), &PP::doUpgrade, "UPGRADE", kRedBordered),
    // One-player game
    label(CGRectMake(8, 158, 296, 30), "COMPLETE THE 1P GAME", 21, Tone::Black, L),
    label(CGRectMake(9, 187, 350, 25), "Complete Level 1 through 15 on a single device.", 13, Tone::Red, L),
    label(CGRectMake(335, 158, 100, 30), "+500", 21, Tone::Blue, R),
    // Two-player game
    label(CGRectMake(8, 221, 250, 30), "WIN A 2 PLAYER VURO", 21, Tone::Black, L),
    label(CGRectMake(9, 249, 350, 25), "Beat your opponent in the 2P game.", 13, Tone::Red, L),
    label(CGRectMake(335, 221, 100, 30), "+100", 21, Tone::Blue, R),
    // 8-letter words
    label(CGRectMake(8, 284, 296, 30), "VURO 8 LETTER WORDS", 21, Tone::Black, L),
    label(CGRectMake(9, 312, 350, 25), "Available in all game modes.", 13, Tone::Red, L),
    figure(CGRectMake(335, 284, 100, 30), "99", 21, Tone::Blue, R, &PP::pay_8ltr),
    button(CGRectMake(376, 311, 58, 29), &PP::doUpgrade, "UPGRADE", kRedBordered),
    // Toxic tiles
    label(CGRectMake(8, 347, 250, 30), "VURO TOXIC TILES", 21, Tone::Black, L),
    label(CGRectMake(9, 375, 350, 25), "Level 13+ in the 1P game and a power-up in 2P.", 13, Tone::Red, L),
    image(CGRectMake(329, 351, 38, 38), "letter-toxic-t.png"),
    label(CGRectMake(335, 350, 100, 21), "+30", 21, Tone::Blue, R),
    // Gigawatt tiles
    label(CGRectMake(7, 412, 250, 30), "VURO GIGAWATT TILES", 21, Tone::Black, L),
    image(CGRectMake(267, 410, 38, 38), "gw-tile-alert.png"),
    button(CGRectMake(376, 415, 58, 29), &PP::doUpgrade, "UPGRADE", kRedBordered),
    label(CGRectMake(15, 452, 303, 21), "VURO 1 GIGAWATT TILE IN A WORD", 16, Tone::Red, L),
    label(CGRectMake(15, 482, 303, 21), "VURO 2 GIGAWATT TILES IN A WORD", 16, Tone::Red, L),
    label(CGRectMake(15, 512, 303, 21), "VURO 3 GIGAWATT TILES IN A WORD", 16, Tone::Red, L),
    label(CGRectMake(15, 542, 303, 21), "VURO 4 GIGAWATT TILES IN A WORD", 16, Tone::Red, L),
    figure(CGRectMake(335, 448, 100, 30), "99", 21, Tone::Blue, R, &PP::pay_tile1),
    figure(CGRectMake(335, 478, 100, 30), "99", 21, Tone::Blue, R, &PP::pay_tile2),
    figure(CGRectMake(335, 508, 100, 30), "99", 21, Tone::Blue, R, &PP::pay_tile3),
    figure(CGRectMake(335, 538, 100, 30), "99", 21, Tone::Blue, R, &PP::pay_tile4),
};

constexpr Spec kEarnPage[] = {
    image(kStrip, "mac-shop-tab-1.png"),
    label(kPageTitle, "EARN GIGAWATTS", 26, Tone::White, C, kListed, nullptr, 10),
    group(kContainer, kEarnRows, &PP::contentView),
};

// --- Upgrade page --------------------------------------------------------------------------
constexpr CGSize kBar = {345, 38};
constexpr const char* kBarImage = "shop-upgrade-bar-btn.png";
constexpr const char* kDouble = "shop-upgrade-slot-double.png";
constexpr const char* kFill1 = "shop-upgrade-slot-double-fill-1.png";
constexpr const char* kFill2 = "shop-upgrade-slot-double-fill-2.png";
constexpr const char* kSingle = "shop-upgrade-slot-single.png";
constexpr const char* kSingleFill = "shop-upgrade-slot-single-fill.png";

constexpr Spec barTitle(CGFloat y, const char* text) { return label(CGRectMake(278, y, 300, 21), text, 19, Tone::White, C, kListed); }
constexpr Spec barCost(CGFloat y, Ref<UILabel> PP::*field) {
  return figure(CGRectMake(387, y, 67, 21), "-9999", 20, Tone::Red, C, field, kListed);
}
constexpr Spec slot(CGFloat x, CGFloat y, const char* name, Ref<UIImageView> PP::*field = nullptr) {
  return image(CGRectMake(x, y, 345, 18), name, field ? unsigned{kHidden} : 0u, field);
}

constexpr Spec kUpgradePage[] = {
    image(kStrip, "mac-shop-tab-2.png"),
    label(kPageTitle, "UPGRADE", 26, Tone::White, C, kListed, nullptr, 10),
    label(CGRectMake(298, 100, 260, 80), "SUPERCHARGE YOUR\nWORD MACHINE", 20, Tone::Black, C, kListed | kOnBorder, nullptr, 0, 2),
    image(CGRectMake(206, 141, 442, 464), "mac-shop-content-border.png", kRedBox),
    // Score bonus
    button(CGRectMake(252, 165, kBar.width, kBar.height), &PP::doUpgradeGWScoreBonus_PP),
    image(CGRectMake(255, 167, kBar.width, kBar.height), kBarImage),
    barTitle(173, "SCORE BONUS BOOST"),
    slot(255, 206, kDouble),
    slot(255, 206, kFill1, &PP::upgradeConfirm_GWScoreBonus_1),
    slot(255, 206, kFill2, &PP::upgradeConfirm_GWScoreBonus_2),
    barCost(219, &PP::cost_upgrade_GWScoreBonus),
    // 8-letter word
    button(CGRectMake(254, 255, kBar.width, kBar.height), &PP::doUpgrade8letter_PP),
    image(CGRectMake(255, 257, kBar.width, kBar.height), kBarImage),
    barTitle(263, "2X 8 LETTER WORD EARNING"),
    slot(255, 296, kDouble),
    slot(255, 296, kFill1, &PP::upgradeConfirm_8ltr_1),
    slot(255, 296, kFill2, &PP::upgradeConfirm_8ltr_2),
    barCost(310, &PP::cost_upgrade_8ltr),
    // Gigawatt tile
    button(CGRectMake(255, 345, kBar.width, kBar.height), &PP::doUpgradeTiles_PP),
    image(CGRectMake(255, 346, kBar.width, kBar.height), kBarImage),
    barTitle(352, "2X GIGAWATT TILE EARNING"),
    slot(255, 385, kDouble),
    slot(255, 385, kFill1, &PP::upgradeConfirm_tile_1),
    slot(255, 385, kFill2, &PP::upgradeConfirm_tile_2),
    barCost(398, &PP::cost_upgrade_tiles),
    // End-of-level bonus
    button(CGRectMake(255, 435, kBar.width, kBar.height), &PP::doUpgradeEOL_PP),
    image(CGRectMake(255, 435, kBar.width, kBar.height), kBarImage),
    barTitle(441, "2X END OF LEVEL BONUSES"),
    slot(255, 474, kDouble),
    slot(255, 474, kFill1, &PP::upgradeConfirm_swapBonus_1),
    slot(255, 474, kFill2, &PP::upgradeConfirm_swapBonus_2),
    barCost(487, &PP::cost_upgrade_swapBonus),
    // Power-up discount
    button(CGRectMake(255, 525, kBar.width, kBar.height), &PP::doUpgradePUDiscount_PP),
    image(CGRectMake(255, 525, kBar.width, kBar.height), kBarImage),
    barTitle(531, "50% OFF 2P POWER-UPS"),
    slot(256, 565, kSingle),
    slot(255, 565, kSingleFill, &PP::upgradeConfirm_PUDiscount),
    barCost(577, &PP::cost_upgrade_PUDiscount),
};

// --- Shop page -----------------------------------------------------------------------------
constexpr Spec kShopContent[] = {
    image(CGRectMake(3, 14, 442, 213), "mac-shop-content-border.png", kRedBox),
    image(CGRectMake(3, 244, 442, 324), "mac-shop-content-border.png", kRedBox),
    label(CGRectMake(95, 0, 258, 27), "BOOST YOUR 1P GAME", 20, Tone::Black, C, kListed | kOnBorder),
    label(CGRectMake(30, 29, 285, 21), "Activate these power-ups in the 1P game!", 14, Tone::Red, L, kListed),
    label(CGRectMake(308, 30, 112, 21), "STARTING", 14, Tone::Red, R, kListed),
    label(CGRectMake(30, 62, 182, 27), "APOCALYPSE SWAP", 16, Tone::Black, L, kListed),
    image(CGRectMake(203, 65, 20, 20), "shop-icon-as-42x42.png"),
    figure(CGRectMake(348, 65, 67, 21), "99", 16, Tone::Red, R, &PP::cost_apocalypse, kListed),
    label(CGRectMake(30, 86, 308, 21), "1 FREE per level.  Get a whole new board.", 14, Tone::Red, L, kListed),
    label(CGRectMake(30, 117, 208, 27), "ACTIVATE THE WRENCH", 16, Tone::Black, L, kListed),
    image(CGRectMake(234, 123, 29, 16), "shop-icon-wrench-btn-49x28.png"),
    figure(CGRectMake(348, 120, 67, 21), "99", 16, Tone::Red, R, &PP::cost_wrench, kListed),
    label(CGRectMake(30, 141, 308, 21), "Move Hot, Broken, and Toxic Tiles.", 14, Tone::Red, L, kListed),
    label(CGRectMake(30, 172, 208, 27), "INSTANT SWAP REFILL", 16, Tone::Black, L, kListed),
    image(CGRectMake(216, 171, 28, 28), "iphone-instant-refill-up.png"),
    figure(CGRectMake(348, 175, 67, 21), "99", 16, Tone::Red, R, &PP::cost_refill, kListed),
    label(CGRectMake(30, 196, 308, 21), "Add extra swaps right when you need them!", 14, Tone::Red, L, kListed),
    label(CGRectMake(101, 230, 246, 27), "BOOST YOUR 2P GAME", 20, Tone::Black, C, kListed | kOnBorder),
    label(CGRectMake(79, 259, 302, 21), "Activate a power-up before each 2P turn!", 14, Tone::Red, C, kListed),
    label(CGRectMake(30, 292, 130, 27), "+2 SWAPS", 16, Tone::Black, L, kListed),
    image(CGRectMake(378, 289, 50, 50), "ipad-ig-2p-powerup-icon-2-special-swaps.png"),
    label(CGRectMake(31, 316, 350, 21), "Get 2 extra swaps for a 2P turn.", 14, Tone::Red, L, kListed),
    label(CGRectMake(30, 347, 130, 27), "SPECIAL SWAP", 16, Tone::Black, L, kListed),
    image(CGRectMake(376, 340, 54, 54), "ipad-ig-2p-powerup-icon-1-special-swap.png"),
    label(CGRectMake(30, 371, 350, 21), "Get a special swap for a 2P turn.", 14, Tone::Red, L, kListed, nullptr, 8),
    label(CGRectMake(30, 402, 130, 27), "THE MINE", 15, Tone::Black, L, kListed),
    image(CGRectMake(378, 399, 50, 50), "ipad-ig-2p-powerup-icon-mine.png"),
    label(CGRectMake(30, 426, 350, 21), "Steal points from your opponent.", 14, Tone::Red, L, kListed, nullptr, 8),
    label(CGRectMake(30, 457, 130, 27), "TOXIC POWER", 15, Tone::Black, L, kListed),
    image(CGRectMake(378, 454, 50, 50), "ipad-ig-2p-powerup-icon-toxic-power.png"),
    label(CGRectMake(30, 481, 350, 21), "Hit your opponent with a toxic tile.", 14, Tone::Red, L, kListed, nullptr, 8),
    label(CGRectMake(30, 512, 130, 27), "THE WRENCH", 16, Tone::Black, L, kListed),
    image(CGRectMake(378, 516, 50, 31), "ipad-ig-2p-powerup-icon-wrench.png"),
    label(CGRectMake(30, 536, 350, 21), "Unlimited wrench swaps for a 2P turn.", 14, Tone::Red, L, kListed, nullptr, 8),
};

constexpr Spec kShopPage[] = {
    image(kStrip, "mac-shop-tab-3.png"),
    label(kPageTitle, "USE GIGAWATTS", 26, Tone::White, C, kListed, nullptr, 10),
    group(kContainer, kShopContent),
};

constexpr Spec kCustomizePage[] = {
    image(kStrip, "mac-shop-tab-4.png"),
    label(kPageTitle, "MOD", 26, Tone::White, C, kListed, nullptr, 10),
    image(CGRectMake(287, 282, 290, 220), "shop-customize-coming-soon.png"),
};

// --- Tab column: a caption (localized key) 5 points under each shown button ---------------
struct Tab {
  Spec button;
  const char* captionKey;
};
constexpr const char* kTabBackground = "shop-tab-btn-bg.png";
constexpr Tab kTabs[] = {
    {button(CGRectMake(40, 40, 68, 68), &PP::doEarn, nullptr, 0, "shop-btn-earn.png", kTabBackground), "earn_tab"},
    {button(CGRectMake(40, 185, 68, 68), &PP::doUpgrade, nullptr, 0, "shop-btn-upgrade.png", kTabBackground), "upgrade_tab"},
    {button(CGRectMake(40, 330, 68, 68), &PP::doShop, nullptr, 0, "shop-btn-boost.png", kTabBackground), "boost_tab"},
    {button(CGRectMake(40, 475, 68, 68), &PP::doRechargeGigawatts, nullptr, 0, "shop-btn-buy.png", kTabBackground), "buy_tab"},
    {button(CGRectMake(288, 3, 68, 68), &PP::doCustomize, nullptr, kHidden | kDisabled, "shop-btn-customize.png",
            kTabBackground),
     nullptr},
};

// --- Panel ---------------------------------------------------------------------------------
constexpr Spec kPanel[] = {
    image(kPage, "wv-dialog-bg.png"),
    figure(CGRectMake(359, 680, 123, 30), "99", 21, Tone::Red, L, &PP::numWatts, kListed),
    label(CGRectMake(210, 680, 145, 30), "GIGAWATTS:", 21, Tone::Black, L, kListed),
    image(CGRectMake(203, 31, 445, 58), "shop-header-bg.png"),
    group(kPage, kShopPage, &PP::viewShop, kHidden),
    group(kPage, kEarnPage, &PP::viewEarn),
    group(kPage, kCustomizePage, &PP::viewCustomize, kHidden),
    group(kPage, kUpgradePage, &PP::viewUpgrade),
    // the tab column (buttonView) stands here; it is built from kTabs
    button(CGRectMake(508, 675, 120, 40), &PP::done, "OKAY", kRedBordered | kSmallSound),
};
constexpr std::size_t kTabColumnPlace = 8;

Ref<UIColor> color(Tone tone) {
  switch (tone) {
    case Tone::White:
      return UIColor::whiteColor();
    case Tone::Red:
      return UIColor::colorWithRed_green_blue_alpha(0.62, 0.043, 0.059, 1);
    case Tone::Blue:
      return UIColor::colorWithRed_green_blue_alpha(0, 0.046, 0.62, 1);
    case Tone::Black:
      break;
  }
  return UIColor::blackColor();
}

Ref<UIView> make(PP& screen, const Spec& spec);

// The plate under a box's title: as large as the title's text with a margin, in the light
// metal of the panel's face.
Ref<UIView> titlePlate(const Spec& spec) {
  const auto font = UIFont::boldSystemFontOfSize(spec.size);
  const CGSize text = sizeWithFont_constrainedToSize(spec.text, font, spec.frame.size);
  constexpr CGFloat kMargin = 8;
  const CGFloat width = std::min(spec.frame.size.width, text.width + 2 * kMargin);
  const CGFloat height = std::min(spec.frame.size.height, text.height + 2);
  auto plate = UIView::create(CGRectMake(CGRectGetMidX(spec.frame) - width / 2, CGRectGetMidY(spec.frame) - height / 2,
                                         width, height));
  plate->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.83, 0.85, 0.87, 1));
  plate->layer()->setCornerRadius(4);
  plate->setUserInteractionEnabled(false);
  return plate;
}

void addChildren(PP& screen, UIView& parent, std::span<const Spec> children) {
  std::vector<std::pair<Ref<UIView>, Ref<UIView>>> titles;  // a box title's plate and label
  for (const Spec& child : children) {
    const Ref<UIView> view = make(screen, child);
    parent.addSubview(view);
    if (child.flags & kOnBorder) titles.emplace_back(titlePlate(child), view);
  }
  // A box's title stands over the box it names, on its plate.
  for (const auto& [plate, label] : titles) {
    parent.addSubview(plate);
    parent.bringSubviewToFront(label);
  }
}

Ref<UIView> make(PP& screen, const Spec& spec) {
  Ref<UIView> view;
  switch (spec.kind) {
    case Kind::Image: {
      auto v = UIImageView::create(spec.frame);
      v->setImage(UIImageMac::macImageNamed(spec.image));
      v->setUserInteractionEnabled(false);
      if (spec.imageField) screen.*spec.imageField = v;
      if (spec.flags & kRedBox) screen.redBoxImages.push_back(v);
      view = v;
      break;
    }
    case Kind::Label: {
      auto l = UILabel::create(spec.frame);
      l->setText(spec.text);
      l->setFont((spec.flags & kPlainFont) ? UIFont::systemFontOfSize(spec.size) : UIFont::boldSystemFontOfSize(spec.size));
      l->setTextColor(color(spec.tone));
      l->setTextAlignment(spec.align);
      l->setNumberOfLines(spec.lines);
      l->setLineBreakMode(UILineBreakModeTailTruncation);
      l->setShadowOffset(CGSizeMake(0, -1));
      l->setOpaque(false);
      l->setUserInteractionEnabled(false);
      if (spec.shrinkTo > 0) {
        l->setAdjustsFontSizeToFitWidth(true);
        l->setMinimumFontSize(spec.shrinkTo);
      }
      if (spec.label) screen.*spec.label = l;
      if (spec.flags & kListed) screen.labels.push_back(l);
      view = l;
      break;
    }
    case Kind::Button: {
      auto b = UIButton::buttonWithType(UIButtonTypeCustom);
      b->setFrame(spec.frame);
      b->setTag(spec.tag);
      if (spec.image) b->setImage_forState(UIImageMac::macImageNamed(spec.image), UIControlStateNormal);
      if (spec.background) b->setBackgroundImage_forState(UIImageMac::macImageNamed(spec.background), UIControlStateNormal);
      if (spec.text) {
        b->setTitle_forState(spec.text, UIControlStateNormal);
        b->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(0.196, 0.31, 0.522, 1), UIControlStateNormal);
        b->setTitleColor_forState(UIColor::whiteColor(), UIControlStateHighlighted);
      }
      if (spec.flags & kRedBordered) RedBorderedButton::makeRedBorderedButton(*b);
      const auto self = std::static_pointer_cast<PP>(screen.shared_from_this());
      if (spec.action) b->addTarget_action_forControlEvents(self, spec.action, UIControlEventTouchUpInside);
      if (spec.flags & kSmallSound)
        b->addTarget_action_forControlEvents(self, &PP::buttonDownSmall, UIControlEventTouchDown);
      if (spec.flags & kDisabled) b->setEnabled(false);
      view = b;
      break;
    }
    case Kind::Group: {
      view = UIView::create(spec.frame);
      view->setBackgroundColor(UIColor::clearColor());
      if (spec.viewField) screen.*spec.viewField = view;
      addChildren(screen, *view, spec.children);
      break;
    }
  }
  if (spec.flags & kHidden) view->setHidden(true);
  return view;
}

Ref<UIView> tabColumn(PP& screen) {
  auto column = UIView::create(CGRectMake(0, 0, 146, 760));
  column->setBackgroundColor(UIColor::clearColor());
  for (const Tab& tab : kTabs) column->addSubview(make(screen, tab.button));
  for (const Tab& tab : kTabs) {
    if (!tab.captionKey) continue;
    const CGRect f = tab.button.frame;
    const std::string text = tableText(tab.captionKey);
    Spec caption = label(CGRectMake(0, f.origin.y + f.size.height + 5, 146, 20), "", 14, Tone::Black, C,
                         kListed | kPlainFont, nullptr, 10);
    auto l = std::static_pointer_cast<UILabel>(make(screen, caption));
    l->setText(text);
    column->addSubview(l);
  }
  screen.buttonView = column;
  return column;
}
}  // namespace

namespace powerPlantLayout {
Ref<UIView> buildPanel(powerPlantView& screen) {
  auto panel = UIView::create(kPage);
  panel->setBackgroundColor(UIColor::clearColor());
  const std::span<const Spec> specs(kPanel);
  addChildren(screen, *panel, specs.first(kTabColumnPlace));
  panel->addSubview(tabColumn(screen));
  addChildren(screen, *panel, specs.subspan(kTabColumnPlace));
  return panel;
}
}  // namespace powerPlantLayout
