/*
 * Builds the view tree of the power plant screen from constant tables of rows. The helpers at the
 * top turn frames, texts and pointers to the screen's fields into rows that carry plain numbers: a
 * slot in kOutlets, an action in kActions and a set of marks. buildPanel feeds the rows to
 * ViewTableBuilder, and PanelHost turns the numbers back into fields filled and clicks connected
 * on the powerPlantView. Rows are added in table order, so a later row lies over an earlier one.
 * The titles that stand on box borders are finished last, because their plates must lie over
 * everything their superview holds.
 */
#include "economy/powerPlantLayout.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <variant>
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
#include "common/ViewOutlet.h"
#include "common/ViewRow.h"
#include "common/ViewTableBuilder.h"
#include "common/ViewTableHost.h"

namespace powerPlantLayout {
namespace {
using PP = powerPlantView;
using Outlet = std::variant<std::monostate, Ref<UILabel> PP::*, Ref<UIImageView> PP::*, Ref<UIView> PP::*>;
using Action = void (PP::*)();

// The fields the tables fill, numbered by their place here (0: none).
constexpr Outlet kOutlets[] = {
    std::monostate{},
    &PP::pay_follow, &PP::denominatorPtsScored, &PP::pay_8ltr, &PP::pay_tile1, &PP::pay_tile2, &PP::pay_tile3,
    &PP::pay_tile4, &PP::cost_upgrade_GWScoreBonus, &PP::cost_upgrade_8ltr, &PP::cost_upgrade_tiles,
    &PP::cost_upgrade_swapBonus, &PP::cost_upgrade_PUDiscount, &PP::cost_apocalypse, &PP::cost_wrench,
    &PP::cost_refill, &PP::numWatts,
    &PP::upgradeConfirm_GWScoreBonus_1, &PP::upgradeConfirm_GWScoreBonus_2, &PP::upgradeConfirm_8ltr_1,
    &PP::upgradeConfirm_8ltr_2, &PP::upgradeConfirm_tile_1, &PP::upgradeConfirm_tile_2,
    &PP::upgradeConfirm_swapBonus_1, &PP::upgradeConfirm_swapBonus_2, &PP::upgradeConfirm_PUDiscount,
    &PP::twitterView, &PP::contentView, &PP::viewShop, &PP::viewEarn, &PP::viewCustomize, &PP::viewUpgrade,
};
// What the tables' clicks send, numbered by the screen's own enum (see numberedList).
namespace act {
// `none` is 0 and has no method in kActions. `count` gives that list its size, so it has to stay
// last, and a new action needs an entry in both places.
enum : int {
  none, doFollowTwitter, doWeldofDay, doUpgrade, doUpgradeGWScoreBonus_PP, doUpgrade8letter_PP, doUpgradeTiles_PP,
  doUpgradeEOL_PP, doUpgradePUDiscount_PP, doEarn, doShop, doRechargeGigawatts, doCustomize, done,
  count
};
}  // namespace act
// Pairs a number with its method explicitly, so the order of the pairs here does not matter: a row
// with act::doEarn holds 9, and connect finds &PP::doEarn under that index.
constexpr auto kActions = numberedList<act::count, Action>({
    {act::doFollowTwitter, &PP::doFollowTwitter}, {act::doWeldofDay, &PP::doWeldofDay},
    {act::doUpgrade, &PP::doUpgrade}, {act::doUpgradeGWScoreBonus_PP, &PP::doUpgradeGWScoreBonus_PP},
    {act::doUpgrade8letter_PP, &PP::doUpgrade8letter_PP}, {act::doUpgradeTiles_PP, &PP::doUpgradeTiles_PP},
    {act::doUpgradeEOL_PP, &PP::doUpgradeEOL_PP}, {act::doUpgradePUDiscount_PP, &PP::doUpgradePUDiscount_PP},
    {act::doEarn, &PP::doEarn}, {act::doShop, &PP::doShop}, {act::doRechargeGigawatts, &PP::doRechargeGigawatts},
    {act::doCustomize, &PP::doCustomize}, {act::done, &PP::done},
});

// Turns a pointer to a field of the screen into its place in kOutlets, so that a constant row can
// carry it as a number: &PP::denominatorPtsScored becomes 2. The pointer's type picks the
// alternative of Outlet, which is why this is a template.
template <class Field>
constexpr int slot(Field field) {
  // A null pointer is answered here, without a search: 0 is the monostate entry, which names no
  // field.
  return field ? numberIn(kOutlets, Outlet{field}) : 0;
}

// The order is that of kTones, which is indexed by the enum's value; a new tone needs its colour
// at the same place.
enum class Tone : unsigned char { Black, White, Red, Blue };
// Tone::Red is 2 and so picks the third colour.
constexpr ViewColour kTones[] = {kBlackColour, kWhiteColour, {0.62f, 0.043f, 0.059f, 1}, {0, 0.046f, 0.62f, 1}};

// Separate bits that a row may combine. The OKAY button has kRedBordered | kSmallSound, 2 + 64 =
// 66: viewFlags takes the border from it, and the mask kMarks leaves 64 for the host.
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
// The flags only this screen's host reads; the others are the row's own values.
constexpr unsigned kMarks = kRedBox | kListed | kSmallSound | kOnBorder;

// This screen's bits are numbered apart from the table builder's RedBordered and Disabled, so they
// are translated one by one, not passed through. button() is the one helper that calls this;
// kRedBordered or kDisabled on an image, label or group row has no effect.
constexpr unsigned viewFlags(unsigned flags) {
  return ((flags & kRedBordered) ? unsigned{RedBordered} : 0u) | ((flags & kDisabled) ? unsigned{Disabled} : 0u);
}

// With a field given, the finished view is stored in it through the row's slot; without one the
// slot is 0.
constexpr ViewRow image(CGRect f, const char* name, unsigned flags = 0, Ref<UIImageView> PP::*field = nullptr) {
  return {.kind = ViewKind::Image, .frame = f, .slot = slot(field), .marks = flags & kMarks, .image = name,
          .hidden = (flags & kHidden) != 0};
}
// Text that holds a line break needs `lines` set to 2, as "/ 200 PTS\nSCORED" does. `shrinkTo` is
// the smallest font size the text may shrink to, and the font is bold unless kPlainFont is given.
constexpr ViewRow label(CGRect f, const char* text, float size, Tone tone, UITextAlignment align, unsigned flags = 0,
                        Ref<UILabel> PP::*field = nullptr, float shrinkTo = 0, int lines = 1) {
  return {.kind = ViewKind::Label, .frame = f, .slot = slot(field), .marks = flags & kMarks, .text = text,
          .font = (flags & kPlainFont) ? systemFont(size) : boldSystemFont(size),
          .colour = kTones[static_cast<int>(tone)], .align = align, .lines = lines, .minFontSize = shrinkTo,
          .hidden = (flags & kHidden) != 0};
}
// A field label: it shrinks to fit, down to size 10.
constexpr ViewRow figure(CGRect f, const char* text, float size, Tone tone, UITextAlignment align,
                         Ref<UILabel> PP::*field, unsigned flags = 0) {
  // The flags stand after the field here but before it in label(), so the two lists of arguments
  // are not interchangeable.
  return label(f, text, size, tone, align, flags, field, 10);
}
// The row holds the number of its action, not the method; the host looks the method up when the
// builder connects the control. A button has no slot, since Outlet has no alternative for one.
constexpr ViewRow button(CGRect f, int action, const char* title = nullptr, unsigned flags = 0,
                         const char* image = nullptr, const char* background = nullptr) {
  return {.kind = ViewKind::Button, .frame = f, .action = action, .marks = flags & kMarks,
          .image = image, .backgroundImage = background, .text = title, .hidden = (flags & kHidden) != 0,
          .flags = viewFlags(flags)};
}
// The row keeps a span, not a copy, of its children, so they have to be arrays that live as long
// as the row; the tables here are constants of the namespace. Frames of children count from the
// group's own corner: a label at (8, 50) inside kContainer, which starts at (203, 97), stands at
// (211, 147) on the panel.
constexpr ViewRow group(CGRect f, std::span<const ViewRow> children, Ref<UIView> PP::*field = nullptr,
                        unsigned flags = 0) {
  return {.kind = ViewKind::View, .frame = f, .slot = slot(field), .background = kClearColour,
          .hidden = (flags & kHidden) != 0, .children = children};
}

// The frame of the panel and of the four page groups. Its origin is 0, so a row placed directly on
// a page has the same coordinates as one placed on the panel.
constexpr CGRect kPage = CGRectMake(0, 0, 765, 760);
constexpr CGRect kStrip = CGRectMake(0, 0, 146, 745);
constexpr CGRect kPageTitle = CGRectMake(210, 31, 445, 58);
// The area under the page title in which the earn and shop rows are laid out. The upgrade page
// does not use it: its rows are in page coordinates.
constexpr CGRect kContainer = CGRectMake(203, 97, 459, 807);
constexpr auto L = UITextAlignmentLeft;
constexpr auto C = UITextAlignmentCenter;
constexpr auto R = UITextAlignmentRight;

// --- Earn page -----------------------------------------------------------------------------
constexpr ViewRow kTwitterRow[] = {
    button(CGRectMake(3, 4, 151, 36), act::doFollowTwitter, nullptr, 0, nullptr, "shop-earn-btn-follow.png"),
};

// The dividers come first, so texts and buttons lie over them. Amounts on rows without a field,
// such as "+30" for a toxic tile, are fixed text here; when the manager's pay changes, they have
// to be changed by hand. Amounts made with figure() are bound to a field through which the screen
// can write them.
constexpr ViewRow kEarnRows[] = {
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
    button(CGRectMake(218, 51, 27, 27), act::doWeldofDay, "?", 0, "shared-ig-uni-btn-question-mark.png"),
    label(CGRectMake(335, 50, 100, 30), "+20-100", 21, Tone::Blue, R),
    // Score
    label(CGRectMake(8, 95, 250, 30), "SCORE POINTS!", 21, Tone::Black, L),
    label(CGRectMake(9, 124, 350, 25), "Credited when game ends.", 13, Tone::Red, L),
    label(CGRectMake(334, 80, 25, 30), "+1", 21, Tone::Blue, R),
    label(CGRectMake(367, 71, 75, 60), "/ 200 PTS\nSCORED", 14, Tone::Red, C, 0, &PP::denominatorPtsScored, 0, 2),
    button(CGRectMake(376, 122, 58, 29), act::doUpgrade, "UPGRADE", kRedBordered),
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
    button(CGRectMake(376, 311, 58, 29), act::doUpgrade, "UPGRADE", kRedBordered),
    // Toxic tiles
    label(CGRectMake(8, 347, 250, 30), "VURO TOXIC TILES", 21, Tone::Black, L),
    label(CGRectMake(9, 375, 350, 25), "Level 13+ in the 1P game and a power-up in 2P.", 13, Tone::Red, L),
    image(CGRectMake(329, 351, 38, 38), "letter-toxic-t.png"),
    label(CGRectMake(335, 350, 100, 21), "+30", 21, Tone::Blue, R),
    // Gigawatt tiles
    label(CGRectMake(7, 412, 250, 30), "VURO GIGAWATT TILES", 21, Tone::Black, L),
    image(CGRectMake(267, 410, 38, 38), "gw-tile-alert.png"),
    button(CGRectMake(376, 415, 58, 29), act::doUpgrade, "UPGRADE", kRedBordered),
    label(CGRectMake(15, 452, 303, 21), "VURO 1 GIGAWATT TILE IN A WORD", 16, Tone::Red, L),
    label(CGRectMake(15, 482, 303, 21), "VURO 2 GIGAWATT TILES IN A WORD", 16, Tone::Red, L),
    label(CGRectMake(15, 512, 303, 21), "VURO 3 GIGAWATT TILES IN A WORD", 16, Tone::Red, L),
    label(CGRectMake(15, 542, 303, 21), "VURO 4 GIGAWATT TILES IN A WORD", 16, Tone::Red, L),
    figure(CGRectMake(335, 448, 100, 30), "99", 21, Tone::Blue, R, &PP::pay_tile1),
    figure(CGRectMake(335, 478, 100, 30), "99", 21, Tone::Blue, R, &PP::pay_tile2),
    figure(CGRectMake(335, 508, 100, 30), "99", 21, Tone::Blue, R, &PP::pay_tile3),
    figure(CGRectMake(335, 538, 100, 30), "99", 21, Tone::Blue, R, &PP::pay_tile4),
};

// The rows sit in their own group, contentView, apart from the strip and the title, so the screen
// can reach them as one view.
constexpr ViewRow kEarnPage[] = {
    image(kStrip, "mac-shop-tab-1.png"),
    label(kPageTitle, "EARN GIGAWATTS", 26, Tone::White, C, kListed, nullptr, 10),
    group(kContainer, kEarnRows, &PP::contentView),
};

// --- Upgrade page --------------------------------------------------------------------------
constexpr CGSize kBar = {345, 38};
constexpr const char* kBarImage = "shop-upgrade-bar-btn.png";
// The empty slot. The two fills below are drawn at the same frame over it, which is why kDouble
// has to come before them in the page.
constexpr const char* kDouble = "shop-upgrade-slot-double.png";
constexpr const char* kFill1 = "shop-upgrade-slot-double-fill-1.png";
constexpr const char* kFill2 = "shop-upgrade-slot-double-fill-2.png";
constexpr const char* kSingle = "shop-upgrade-slot-single.png";
constexpr const char* kSingleFill = "shop-upgrade-slot-single-fill.png";

// The title is 300 wide from 278, so its middle is at 428, that of the bar's picture (255 + 345 /
// 2 = 427.5). A centred text of another length needs no new x.
constexpr ViewRow barTitle(CGFloat y, const char* text) {
  return label(CGRectMake(278, y, 300, 21), text, 19, Tone::White, C, kListed);
}
// Made with figure(), so a longer price shrinks, down to size 10, to stay inside the 67 points.
constexpr ViewRow barCost(CGFloat y, Ref<UILabel> PP::*field) {
  return figure(CGRectMake(387, y, 67, 21), "-9999", 20, Tone::Red, C, field, kListed);
}
// An image given a field is a fill and starts hidden until the screen shows it; without a field it
// is the empty slot and is visible from the start. The number of arguments tells this overload
// from slot(field) above.
constexpr ViewRow slot(CGFloat x, CGFloat y, const char* name, Ref<UIImageView> PP::*field = nullptr) {
  return image(CGRectMake(x, y, 345, 18), name, field ? unsigned{kHidden} : 0u, field);
}

// The second title spans y 100 to 180, so its middle lies at 140, on the top border of the box at
// 141. It comes before the box here and would lie under it; its kOnBorder mark has placeTitles
// bring it to the front later.
constexpr ViewRow kUpgradeHead[] = {
    image(kStrip, "mac-shop-tab-2.png"),
    label(kPageTitle, "UPGRADE", 26, Tone::White, C, kListed, nullptr, 10),
    label(CGRectMake(298, 100, 260, 80), "SUPERCHARGE YOUR\nWORD MACHINE", 20, Tone::Black, C, kListed | kOnBorder,
          nullptr, 0, 2),
    image(CGRectMake(206, 141, 442, 464), "mac-shop-content-border.png", kRedBox),
};

// A two-step bar of the upgrade page: its button, its picture, its title, the slot with its two
// fills (shown as bought) and the cost, at the places the page gives them.
struct UpgradeBar {
  // The corner of the touch area, whose size is kBar. It may differ slightly from the picture's:
  // the first bar's button starts at x 252, its picture at 255.
  CGPoint button;
  // Heights on the page alone, since the x of these parts is the same for the four bars and stands
  // in upgradePage and its helpers.
  CGFloat pictureY, titleY, slotsY, costY;
  // A number of the enum `act`, looked up in kActions when the button is connected.
  int action;
  const char* title;
  // The fills of the first and second step of the pair. They are separate images, so one can be
  // shown without the other.
  Ref<UIImageView> PP::*fill1;
  Ref<UIImageView> PP::*fill2;
  Ref<UILabel> PP::*cost;
};
// The last bar joins names that differ: its click is doUpgradeEOL_PP, while its fills and its cost
// are the fields named swapBonus. Rename or reorder them together.
constexpr UpgradeBar kBars[] = {
    {{252, 165}, 167, 173, 206, 219, act::doUpgradeGWScoreBonus_PP, "SCORE BONUS BOOST",
     &PP::upgradeConfirm_GWScoreBonus_1, &PP::upgradeConfirm_GWScoreBonus_2, &PP::cost_upgrade_GWScoreBonus},
    {{254, 255}, 257, 263, 296, 310, act::doUpgrade8letter_PP, "2X 8 LETTER WORD EARNING", &PP::upgradeConfirm_8ltr_1,
     &PP::upgradeConfirm_8ltr_2, &PP::cost_upgrade_8ltr},
    {{255, 345}, 346, 352, 385, 398, act::doUpgradeTiles_PP, "2X GIGAWATT TILE EARNING", &PP::upgradeConfirm_tile_1,
     &PP::upgradeConfirm_tile_2, &PP::cost_upgrade_tiles},
    {{255, 435}, 435, 441, 474, 487, act::doUpgradeEOL_PP, "2X END OF LEVEL BONUSES", &PP::upgradeConfirm_swapBonus_1,
     &PP::upgradeConfirm_swapBonus_2, &PP::cost_upgrade_swapBonus},
};
// How many rows the loop in upgradePage writes for one bar; it has to change with that loop. Too
// small a number would make the writes run past the array, which fails to compile because the page
// is a constant; too large a one would leave empty rows at the end.
constexpr std::size_t kBarRows = 7;

// The one-step bar of the power-up discount.
constexpr ViewRow kDiscountBar[] = {
    button(CGRectMake(255, 525, kBar.width, kBar.height), act::doUpgradePUDiscount_PP),
    image(CGRectMake(255, 525, kBar.width, kBar.height), kBarImage),
    barTitle(531, "50% OFF 2P POWER-UPS"),
    slot(256, 565, kSingle),
    slot(255, 565, kSingleFill, &PP::upgradeConfirm_PUDiscount),
    barCost(577, &PP::cost_upgrade_PUDiscount),
};

// Lays out the upgrade page while compiling: the head, seven rows for each bar, then the discount
// bar. It returns a std::array because a function cannot return a built-in one.
constexpr auto upgradePage() {
  // 4 rows of the head, 4 bars of 7 and 6 rows of the discount make 38.
  std::array<ViewRow, std::size(kUpgradeHead) + std::size(kBars) * kBarRows + std::size(kDiscountBar)> rows{};
  // std::copy answers the place after the last row copied, so the bars go on from there.
  auto at = std::copy(std::begin(kUpgradeHead), std::end(kUpgradeHead), rows.begin());
  // The order within a bar is its stacking: the button has no picture of its own and lies lowest,
  // then come the picture and the title, then the empty slot under its two fills, and the cost.
  for (const UpgradeBar& bar : kBars) {
    *at++ = button(CGRectMake(bar.button.x, bar.button.y, kBar.width, kBar.height), bar.action);
    *at++ = image(CGRectMake(255, bar.pictureY, kBar.width, kBar.height), kBarImage);
    *at++ = barTitle(bar.titleY, bar.title);
    *at++ = slot(255, bar.slotsY, kDouble);
    *at++ = slot(255, bar.slotsY, kFill1, bar.fill1);
    *at++ = slot(255, bar.slotsY, kFill2, bar.fill2);
    *at++ = barCost(bar.costY, bar.cost);
  }
  // After the head and the bars `at` stands at row 32, and the six rows fill places 32 to 37, the
  // end of the array.
  std::copy(std::begin(kDiscountBar), std::end(kDiscountBar), at);
  return rows;
}
// A named constant, not a call inside kPanel, because the group there keeps a span into it.
constexpr auto kUpgradePage = upgradePage();

// --- Shop page -----------------------------------------------------------------------------
constexpr ViewRow kShopContent[] = {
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

// The box titles lie one level down, inside the kContainer group, so their plates go there too and
// not on the page. "BOOST YOUR 1P GAME" is 27 high from y 0, which puts its middle at 13.5, on the
// border of the box that starts at 14; the second title has 243.5 for a box at 244. Moving a box
// means moving its title by the same amount.
constexpr ViewRow kShopPage[] = {
    image(kStrip, "mac-shop-tab-3.png"),
    label(kPageTitle, "USE GIGAWATTS", 26, Tone::White, C, kListed, nullptr, 10),
    group(kContainer, kShopContent),
};

// The tab button that sends doCustomize is hidden and disabled in kTabs, and the page itself
// starts hidden.
constexpr ViewRow kCustomizePage[] = {
    image(kStrip, "mac-shop-tab-4.png"),
    label(kPageTitle, "MOD", 26, Tone::White, C, kListed, nullptr, 10),
    image(CGRectMake(287, 282, 290, 220), "shop-customize-coming-soon.png"),
};

// --- Tab column: a caption (localized key) 5 points under each shown button ---------------
struct Tab {
  ViewRow button;
  // The key for tableText; null means the tab gets no caption.
  const char* captionKey;
};
constexpr const char* kTabBackground = "shop-tab-btn-bg.png";
// The four shown buttons stand 145 points apart (40, 185, 330, 475), which leaves room for the
// caption under each. The fifth has no caption key, so no text is left standing where its hidden
// button is.
constexpr Tab kTabs[] = {
    {button(CGRectMake(40, 40, 68, 68), act::doEarn, nullptr, 0, "shop-btn-earn.png", kTabBackground), "earn_tab"},
    {button(CGRectMake(40, 185, 68, 68), act::doUpgrade, nullptr, 0, "shop-btn-upgrade.png", kTabBackground), "upgrade_tab"},
    {button(CGRectMake(40, 330, 68, 68), act::doShop, nullptr, 0, "shop-btn-boost.png", kTabBackground), "boost_tab"},
    {button(CGRectMake(40, 475, 68, 68), act::doRechargeGigawatts, nullptr, 0, "shop-btn-buy.png", kTabBackground), "buy_tab"},
    {button(CGRectMake(288, 3, 68, 68), act::doCustomize, nullptr, kHidden | kDisabled, "shop-btn-customize.png",
            kTabBackground),
     nullptr},
};

// --- Panel ---------------------------------------------------------------------------------
constexpr ViewRow kPanel[] = {
    image(kPage, "wv-dialog-bg.png"),
    figure(CGRectMake(359, 680, 123, 30), "99", 21, Tone::Red, L, &PP::numWatts, kListed),
    label(CGRectMake(210, 680, 145, 30), "GIGAWATTS:", 21, Tone::Black, L, kListed),
    image(CGRectMake(203, 31, 445, 58), "shop-header-bg.png"),
    group(kPage, kShopPage, &PP::viewShop, kHidden),
    group(kPage, kEarnPage, &PP::viewEarn),
    group(kPage, kCustomizePage, &PP::viewCustomize, kHidden),
    group(kPage, kUpgradePage, &PP::viewUpgrade),
    // the tab column (buttonView) stands here; it is built from kTabs
    button(CGRectMake(508, 675, 120, 40), act::done, "OKAY", kRedBordered | kSmallSound),
};
// The number of kPanel rows that go in before the tab column: the background, three header and
// balance rows plus the page groups make 8, and the OKAY button follows. A row added or removed
// above that point has to change this number. The page groups cover the whole panel, so a column
// put in before them would lie underneath.
constexpr std::size_t kTabColumnPlace = 8;

// The screen's reading of the tables' numbers and marks. A box's title plate goes in once
// every view is built: it lies over everything its box's superview holds, under the title.
class PanelHost final : public ViewTableHost {
 public:
  // Keeps a reference, so the screen has to outlive the host; buildPanel makes the host as a local
  // for one build.
  explicit PanelHost(PP& screen) : screen_(screen) {}

  // Takes a finished view together with its row and gives it to the screen as the slot and marks
  // say. The casts to UIImageView and UILabel are unchecked: kRedBox belongs on image rows and
  // kListed on label rows, and a mark on another kind of row would be undefined behaviour.
  void made(const ViewRow& row, const Ref<UIView>& view) override {
    // Slot 0 leads to the monostate entry, so a row without a field passes through here too.
    storeView(screen_, kOutlets[row.slot], view);
    if (row.marks & kRedBox) screen_.redBoxImages.push_back(std::static_pointer_cast<UIImageView>(view));
    // The labels are appended in the order the builder hands them over, so moving a listed row in
    // the tables also moves its place in this array.
    if (row.marks & kListed) screen_.labels.push_back(std::static_pointer_cast<UILabel>(view));
    // Comes on top of the row's action: the sound is tied to the finger going down, the action to
    // its release inside the button. The checked cast makes the mark do nothing on a view that is
    // not a control.
    if (row.marks & kSmallSound)
      if (auto* control = dynamic_cast<UIControl*>(view.get()))
        control->addTarget_action_forControlEvents(self(), &PP::buttonDownSmall, UIControlEventTouchDown);
    // Keeps the address of the row, so a row marked kOnBorder has to outlive placeTitles. Those in
    // the tables are constants; the captions made on the fly in tabColumn do not carry the mark.
    if (row.marks & kOnBorder) titles_.emplace_back(&row, view);
  }
  // The target is the screen and not the host, so the connection still holds once the host is
  // gone. `action` has to be a number of the enum `act` below `count`, as it indexes the list
  // directly.
  void connect(UIControl& control, int action) override {
    control.addTarget_action_forControlEvents(self(), kActions[action], UIControlEventTouchUpInside);
  }

  // To be called once, after the titles and their neighbours have been added: it needs the titles'
  // superviews, and a second call would add a second plate under each title.
  void placeTitles() {
    for (const auto& [row, title] : titles_) {
      const auto box = title->superview();
      // addSubview puts the plate over everything in the superview, the title included, so the
      // title has to be brought to the front afterwards.
      box->addSubview(titlePlate(*row));
      box->bringSubviewToFront(title);
    }
  }

 private:
  // Needs a screen already owned by a shared pointer, so the panel cannot be built from the
  // screen's constructor.
  Ref<PP> self() const { return std::static_pointer_cast<PP>(screen_.shared_from_this()); }

  // The plate under a box's title: as large as the title's text with a margin, in the light
  // metal of the panel's face.
  static Ref<UIView> titlePlate(const ViewRow& row) {
    // The same bold font that label() gives the row; measured with another, the plate would not
    // fit the text.
    const auto font = UIFont::boldSystemFontOfSize(row.font.size);
    const CGSize text = sizeWithFont_constrainedToSize(row.text, font, row.frame.size);
    constexpr CGFloat kMargin = 8;
    // A margin on both sides, but no wider than the title's frame. In a frame 258 wide, a text of
    // 200 gives a plate of 216, while one of 250 would need 266 and is held to 258.
    const CGFloat width = std::min(row.frame.size.width, text.width + 2 * kMargin);
    const CGFloat height = std::min(row.frame.size.height, text.height + 2);
    // Centred on the row's frame, which suits the centred titles. The coordinates are the title's
    // own, since the plate goes into the same superview.
    auto plate = UIView::create(CGRectMake(CGRectGetMidX(row.frame) - width / 2, CGRectGetMidY(row.frame) - height / 2,
                                           width, height));
    // Alpha 1, because the plate has to hide the border line that runs behind it.
    plate->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.83, 0.85, 0.87, 1));
    plate->layer()->setCornerRadius(4);
    // Touches on the plate go to what lies beneath it.
    plate->setUserInteractionEnabled(false);
    return plate;
  }

  PP& screen_;
  // The titles met so far, each with its row, from which the plate takes its font size, text and
  // frame.
  std::vector<std::pair<const ViewRow*, Ref<UIView>>> titles_;
};

// Builds the buttons in a first pass and the captions in a second, so the captions lie over the
// buttons. The column is as wide as the strip picture of the pages, 146.
Ref<UIView> tabColumn(PanelHost& host) {
  auto column = UIView::create(CGRectMake(0, 0, 146, 760));
  column->setBackgroundColor(UIColor::clearColor());
  for (const Tab& tab : kTabs) column->addSubview(ViewTableBuilder::make(tab.button, host));
  for (const Tab& tab : kTabs) {
    if (!tab.captionKey) continue;
    const CGRect f = tab.button.frame;
    // The caption row keeps a pointer into this string, so the string has to live until the view
    // is made at the end of the pass.
    const std::string text = tableText(tab.captionKey);
    // For the first tab the caption starts at 40 + 68 + 5 = 113 and ends at 133, well above the
    // next button at 185. It spans the column's full width, so a long translation has room before
    // it shrinks towards size 10.
    const ViewRow caption = label(CGRectMake(0, f.origin.y + f.size.height + 5, 146, 20), text.c_str(), 14, Tone::Black,
                                  C, kListed | kPlainFont, nullptr, 10);
    column->addSubview(ViewTableBuilder::make(caption, host));
  }
  return column;
}
}  // namespace

// Returns the panel for the caller to place, and on the way fills the screen's fields, its
// buttonView and its two arrays. The arrays are appended to and not cleared here, so a second
// build on the same screen would list the new views after the old ones.
Ref<UIView> buildPanel(powerPlantView& screen) {
  auto panel = UIView::create(kPage);
  panel->setBackgroundColor(UIColor::clearColor());
  PanelHost host(screen);
  const std::span<const ViewRow> rows(kPanel);
  ViewTableBuilder::add(*panel, rows.first(kTabColumnPlace), host);
  // Made between the two halves of kPanel, so the tabs lie over the pages and the caption labels
  // join the list after those of the pages.
  screen.buttonView = tabColumn(host);
  panel->addSubview(screen.buttonView);
  ViewTableBuilder::add(*panel, rows.subspan(kTabColumnPlace), host);
  // Comes last: a view added later to a title's superview would lie over the title and its plate.
  host.placeTitles();
  return panel;
}
}  // namespace powerPlantLayout
