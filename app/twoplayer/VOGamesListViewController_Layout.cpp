// The games list's view tree, built in code in the 1440 by 810 design space (the layout is
// ours): a column in the middle of the backdrop with the header panel (the player's avatar,
// the title, new game, quick match and close), the table, and the footer panel (invite,
// tweet, power plant), and the status panel over the table's top. View rows in drawing order,
// each panel's its children, read by the common table builder.
#include <span>
#include <variant>

#include "UIActivityIndicatorView.h"
#include "UIButton.h"
#include "UIColor.h"
#include "UIFont.h"
#include "UIImage.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "common/RedBorderedButton.h"
#include "common/UIImageMac.h"
#include "common/VOAvatarView.h"
#include "common/ViewOutlet.h"
#include "common/ViewRow.h"
#include "common/ViewTableBuilder.h"
#include "common/ViewTableHost.h"
#include "twoplayer/VOGamesListCell.h"
#include "twoplayer/VOGamesListViewController.h"

namespace VOGamesListViewController_Layout {
namespace {

using GL = VOGamesListViewController;
using Outlet = std::variant<std::monostate, Ref<UIView> GL::*, Ref<UILabel> GL::*, Ref<UIButton> GL::*,
                            Ref<UIImageView> GL::*>;
using Action = void (GL::*)();

// The fields the table fills, numbered by their place here (0: none).
constexpr Outlet kOutlets[] = {
    std::monostate{},           &GL::headerView,         &GL::footerView,
    &GL::updating,              &GL::updatingBGImageView, &GL::updatingGamesLabel,
    &GL::noInternetLabel,       &GL::loggingInToGameCenterLabel, &GL::goLoginToGameCenterLabel,
    &GL::noGamesLabel,          &GL::goToGameCenterAppButton,
};
// What the table's clicks send, numbered by the screen's own enum (see numberedList).
namespace act {
enum : int {
  none, startNewGamePressed, quickmatchPressed, closePressed, gameCenterInviteButtonPressed, twitterPressed,
  doPowerplant_launcher, facebookPressed, goToGameCenterAppButtonPressed,
  count
};
}  // namespace act
constexpr auto kActions = numberedList<act::count, Action>({
    {act::startNewGamePressed, &GL::startNewGamePressed}, {act::quickmatchPressed, &GL::quickmatchPressed},
    {act::closePressed, &GL::closePressed}, {act::gameCenterInviteButtonPressed, &GL::gameCenterInviteButtonPressed},
    {act::twitterPressed, &GL::twitterPressed}, {act::doPowerplant_launcher, &GL::doPowerplant_launcher},
    {act::facebookPressed, &GL::facebookPressed},
    {act::goToGameCenterAppButtonPressed, &GL::goToGameCenterAppButtonPressed},
});
constexpr int slot(Outlet field) { return numberIn(kOutlets, field); }

// The views of the controller's own classes, and the labels it lists to restyle.
enum Mark : unsigned { kAvatar = 1, kTable = 2, kSpinnerMark = 4, kRedButton = 8, kListed = 16 };

constexpr CGRect R(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return {{x, y}, {w, h}}; }
constexpr const char* kPanelImage = "mac-og-2p-gameslist-panel-bg.png";
constexpr const char* kRoundButtonImage = "shared-og-2p-launchscreen-footer-btn-bg.png";
constexpr CGRect kStatusLabel = R(20, 20, 460, 56);

constexpr ViewRow image(CGRect frame, const char* name, int field = 0) {
  return {.kind = ViewKind::Image, .frame = frame, .slot = field, .image = name, .flags = FromInterface};
}
constexpr ViewRow panel(CGRect frame, int field, std::span<const ViewRow> children) {
  return {.kind = ViewKind::View, .frame = frame, .slot = field, .background = kClearColour, .children = children};
}
// White on the panels, centred, up to two lines.
constexpr ViewRow label(CGRect frame, const char* text, int field = 0) {
  return {.kind = ViewKind::Label, .frame = frame, .slot = field, .marks = kListed, .text = text,
          .colour = kWhiteColour, .background = kClearColour, .align = UITextAlignmentCenter, .lines = 2};
}
constexpr ViewRow redButton(CGRect frame, const char* title, int action, bool hidden = false, int field = 0) {
  return {.kind = ViewKind::Button, .frame = frame, .slot = field, .action = action, .marks = kRedButton,
          .text = title, .hidden = hidden, .flags = RedBordered};
}
constexpr ViewRow roundButton(CGRect frame, const char* icon, int action, bool hidden = false) {
  return {.kind = ViewKind::Button, .frame = frame, .action = action, .image = icon,
          .backgroundImage = kRoundButtonImage, .hidden = hidden, .flags = FromInterface};
}

constexpr ViewRow kHeader[] = {
    image(R(0, 0, 600, 118), kPanelImage),
    {.kind = ViewKind::View, .frame = R(22, 25, 68, 68), .marks = kAvatar},
    {.kind = ViewKind::Label, .frame = R(104, 14, 360, 34), .text = "YOUR MATCHES",
     .font = namedFont("Interstate-Bold", 26), .colour = kWhiteColour, .background = kClearColour,
     .align = UITextAlignmentLeft, .lines = 2},
    redButton(R(104, 60, 150, 40), "NEW GAME", act::startNewGamePressed),
    redButton(R(266, 60, 176, 40), "QUICK MATCH", act::quickmatchPressed),
    redButton(R(464, 60, 112, 40), "CLOSE", act::closePressed),
};
// Round buttons with their captions.
constexpr ViewRow kFooter[] = {
    image(R(0, 0, 600, 118), kPanelImage),
    roundButton(R(98, 14, 65, 65), "shared-og-2p-launchscreen-footer-btn-icon-gc.png",
                act::gameCenterInviteButtonPressed),
    label(R(50, 84, 161, 20), "INVITE"),
    roundButton(R(268, 14, 65, 65), "shared-og-2p-launchscreen-footer-btn-icon-twitter.png", act::twitterPressed),
    label(R(220, 84, 161, 20), "TWEET"),
    roundButton(R(438, 14, 65, 65), "shop-btn-boost.png", act::doPowerplant_launcher),
    label(R(390, 84, 161, 20), "POWER PLANT"),
    // Facebook does nothing here: its button stays hidden on the desktop.
    roundButton(R(520, 14, 65, 65), "shared-og-2p-launchscreen-footer-btn-icon-fb.png", act::facebookPressed, true),
};
// One label at a time, the spinner, and the way to Game Center.
constexpr ViewRow kStatus[] = {
    image(R(0, 0, 500, 150), "mac-og-2p-gameslist-status-bg.png", slot(&GL::updatingBGImageView)),
    label(kStatusLabel, "UPDATING GAMES…", slot(&GL::updatingGamesLabel)),
    label(kStatusLabel, "NO INTERNET CONNECTION.\nTHE LIST RETURNS WITH THE NETWORK.", slot(&GL::noInternetLabel)),
    label(kStatusLabel, "SIGNING IN TO GAME CENTER…", slot(&GL::loggingInToGameCenterLabel)),
    label(kStatusLabel, "PLEASE SIGN IN TO GAME CENTER\nTO SEE YOUR MATCHES.", slot(&GL::goLoginToGameCenterLabel)),
    label(kStatusLabel, "NO MATCHES YET.\nSTART A NEW GAME OR A QUICK MATCH.", slot(&GL::noGamesLabel)),
    {.kind = ViewKind::View, .frame = R(231, 90, 37, 37), .marks = kSpinnerMark},
    redButton(R(140, 88, 220, 40), "OPEN GAME CENTER", act::goToGameCenterAppButtonPressed, true,
              slot(&GL::goToGameCenterAppButton)),
};
constexpr ViewRow kRoot[] = {
    image(R(0, 0, 1440, 810), "mac-og-uni-bg.png"),
    panel(R(420, 14, 600, 118), slot(&GL::headerView), kHeader),
    {.kind = ViewKind::View, .frame = R(440, 146, VOGamesListCell::kWidth, 516), .marks = kTable},
    panel(R(420, 676, 600, 118), slot(&GL::footerView), kFooter),
    panel(R(470, 300, 500, 150), slot(&GL::updating), kStatus),
};

// The controller's reading of the table: its fields and handlers, and the views of its own
// classes (the player's avatar, the table of matches, the spinner, the red buttons).
class ListHost final : public ViewTableHost {
 public:
  explicit ListHost(GL& screen) : screen_(screen) {}

  Ref<UIView> create(const ViewRow& row) override {
    if (row.marks & kAvatar) return screen_.avatarView = VOAvatarView::initFromInterface(row.frame);
    if (row.marks & kRedButton) return RedBorderedButton::initFromInterface(row.frame);
    if (row.marks & kTable) {
      auto& table = screen_.tableView = UITableView::create(row.frame, UITableViewStylePlain);
      table->setBackgroundColor(UIColor::clearColor());
      table->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
      table->setRowHeight(VOGamesListCell::kHeight);
      return table;
    }
    if (row.marks & kSpinnerMark) {
      auto& spinner = screen_.spinner =
          UIActivityIndicatorView::initWithActivityIndicatorStyle(UIActivityIndicatorViewStyleWhiteLarge);
      spinner->setFrame(row.frame);
      spinner->setHidesWhenStopped(true);
      return spinner;
    }
    return nullptr;
  }
  void made(const ViewRow& row, const Ref<UIView>& view) override {
    storeView(screen_, kOutlets[row.slot], view);
    if (row.marks & kListed) screen_.labels.push_back(std::static_pointer_cast<UILabel>(view));
  }
  void connect(UIControl& control, int action) override {
    control.addTarget_action_forControlEvents(std::static_pointer_cast<GL>(screen_.shared_from_this()), kActions[action],
                                              UIControlEventTouchUpInside);
  }

 private:
  GL& screen_;
};

}  // namespace
}  // namespace VOGamesListViewController_Layout

void VOGamesListViewController::loadView() {
  namespace layout = VOGamesListViewController_Layout;
  const Ref<UIView> root = UIView::create(layout::R(0, 0, 1440, 810));
  root->setBackgroundColor(UIColor::blackColor());
  setView(root);
  layout::ListHost host(*this);
  ViewTableBuilder::add(*root, layout::kRoot, host);
  const auto me = self();
  tableView->setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
  tableView->setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
}
