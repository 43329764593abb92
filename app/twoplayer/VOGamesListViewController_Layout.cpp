// The games list's view tree, built in code in the 1440 by 810 design space (the layout is
// ours): a column in the middle of the backdrop with the header panel (the player's avatar,
// the title, new game, quick match and close), the table, and the footer panel (invite,
// tweet, power plant), and the status panel over the table's top. One table in drawing order,
// read by one builder.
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
#include "common/ViewUtils.h"
#include "twoplayer/VOGamesListCell.h"
#include "twoplayer/VOGamesListViewController.h"

namespace {

using GL = VOGamesListViewController;

enum class Parent : std::uint8_t { Root, Header, Footer, Status };
enum class Kind : std::uint8_t { Image, Label, Title, RedButton, RoundButton, Avatar, Table, Spinner, Panel };

struct Element {
  Kind kind;
  Parent parent;
  CGRect frame;
  const char* image = nullptr;  // a round button's icon
  const char* text = nullptr;
  bool hidden = false;
  Ref<UIView> GL::*panelSlot = nullptr;
  Ref<UILabel> GL::*labelSlot = nullptr;
  Ref<UIButton> GL::*buttonSlot = nullptr;
  Ref<UIImageView> GL::*imageSlot = nullptr;
  void (GL::*action)() = nullptr;
};

constexpr CGRect R(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return {{x, y}, {w, h}}; }
constexpr const char* kPanelImage = "mac-og-2p-gameslist-panel-bg.png";
constexpr const char* kRoundButtonImage = "shared-og-2p-launchscreen-footer-btn-bg.png";
constexpr CGRect kStatusLabel = R(20, 20, 460, 56);

constexpr Element kElements[] = {
    {.kind = Kind::Image, .parent = Parent::Root, .frame = R(0, 0, 1440, 810), .image = "mac-og-uni-bg.png"},
    // Header.
    {.kind = Kind::Panel, .parent = Parent::Root, .frame = R(420, 14, 600, 118), .panelSlot = &GL::headerView},
    {.kind = Kind::Image, .parent = Parent::Header, .frame = R(0, 0, 600, 118), .image = kPanelImage},
    {.kind = Kind::Avatar, .parent = Parent::Header, .frame = R(22, 25, 68, 68)},
    {.kind = Kind::Title, .parent = Parent::Header, .frame = R(104, 14, 360, 34), .text = "YOUR MATCHES"},
    {.kind = Kind::RedButton, .parent = Parent::Header, .frame = R(104, 60, 150, 40), .text = "NEW GAME",
     .action = &GL::startNewGamePressed},
    {.kind = Kind::RedButton, .parent = Parent::Header, .frame = R(266, 60, 176, 40), .text = "QUICK MATCH",
     .action = &GL::quickmatchPressed},
    {.kind = Kind::RedButton, .parent = Parent::Header, .frame = R(464, 60, 112, 40), .text = "CLOSE",
     .action = &GL::closePressed},
    {.kind = Kind::Table, .parent = Parent::Root, .frame = R(440, 146, VOGamesListCell::kWidth, 516)},
    // Footer: round buttons with their captions.
    {.kind = Kind::Panel, .parent = Parent::Root, .frame = R(420, 676, 600, 118), .panelSlot = &GL::footerView},
    {.kind = Kind::Image, .parent = Parent::Footer, .frame = R(0, 0, 600, 118), .image = kPanelImage},
    {.kind = Kind::RoundButton, .parent = Parent::Footer, .frame = R(98, 14, 65, 65),
     .image = "shared-og-2p-launchscreen-footer-btn-icon-gc.png", .action = &GL::gameCenterInviteButtonPressed},
    {.kind = Kind::Label, .parent = Parent::Footer, .frame = R(50, 84, 161, 20), .text = "INVITE"},
    {.kind = Kind::RoundButton, .parent = Parent::Footer, .frame = R(268, 14, 65, 65),
     .image = "shared-og-2p-launchscreen-footer-btn-icon-twitter.png", .action = &GL::twitterPressed},
    {.kind = Kind::Label, .parent = Parent::Footer, .frame = R(220, 84, 161, 20), .text = "TWEET"},
    {.kind = Kind::RoundButton, .parent = Parent::Footer, .frame = R(438, 14, 65, 65), .image = "shop-btn-boost.png",
     .action = &GL::doPowerplant_launcher},
    {.kind = Kind::Label, .parent = Parent::Footer, .frame = R(390, 84, 161, 20), .text = "POWER PLANT"},
    // Facebook does nothing here: its button stays hidden on the desktop.
    {.kind = Kind::RoundButton, .parent = Parent::Footer, .frame = R(520, 14, 65, 65),
     .image = "shared-og-2p-launchscreen-footer-btn-icon-fb.png", .hidden = true, .action = &GL::facebookPressed},
    // Status panel: one label at a time, the spinner, and the way to Game Center.
    {.kind = Kind::Panel, .parent = Parent::Root, .frame = R(470, 300, 500, 150), .panelSlot = &GL::updating},
    {.kind = Kind::Image, .parent = Parent::Status, .frame = R(0, 0, 500, 150), .image = "mac-og-2p-gameslist-status-bg.png",
     .imageSlot = &GL::updatingBGImageView},
    {.kind = Kind::Label, .parent = Parent::Status, .frame = kStatusLabel, .text = "UPDATING GAMES…",
     .labelSlot = &GL::updatingGamesLabel},
    {.kind = Kind::Label, .parent = Parent::Status, .frame = kStatusLabel,
     .text = "NO INTERNET CONNECTION.\nTHE LIST RETURNS WITH THE NETWORK.", .labelSlot = &GL::noInternetLabel},
    {.kind = Kind::Label, .parent = Parent::Status, .frame = kStatusLabel, .text = "SIGNING IN TO GAME CENTER…",
     .labelSlot = &GL::loggingInToGameCenterLabel},
    {.kind = Kind::Label, .parent = Parent::Status, .frame = kStatusLabel,
     .text = "PLEASE SIGN IN TO GAME CENTER\nTO SEE YOUR MATCHES.", .labelSlot = &GL::goLoginToGameCenterLabel},
    {.kind = Kind::Label, .parent = Parent::Status, .frame = kStatusLabel,
     .text = "NO MATCHES YET.\nSTART A NEW GAME OR A QUICK MATCH.", .labelSlot = &GL::noGamesLabel},
    {.kind = Kind::Spinner, .parent = Parent::Status, .frame = R(231, 90, 37, 37)},
    {.kind = Kind::RedButton, .parent = Parent::Status, .frame = R(140, 88, 220, 40), .text = "OPEN GAME CENTER",
     .hidden = true, .buttonSlot = &GL::goToGameCenterAppButton, .action = &GL::goToGameCenterAppButtonPressed},
};

}  // namespace

void VOGamesListViewController::loadView() {
  const Ref<UIView> root = UIView::create(R(0, 0, 1440, 810));
  root->setBackgroundColor(UIColor::blackColor());
  setView(root);
  const auto me = self();
  const auto parentOf = [&](Parent p) -> Ref<UIView> {
    switch (p) {
      case Parent::Header: return headerView;
      case Parent::Footer: return footerView;
      case Parent::Status: return updating;
      case Parent::Root: break;
    }
    return root;
  };
  for (const Element& e : kElements) {
    Ref<UIView> made;
    switch (e.kind) {
      case Kind::Panel: {
        auto panel = UIView::create(e.frame);
        panel->setBackgroundColor(UIColor::clearColor());
        (this->*e.panelSlot) = panel;
        made = panel;
        break;
      }
      case Kind::Image: {
        auto image = ViewUtils::newImageViewWithFrame_andImageName(e.frame, e.image);
        if (e.imageSlot) (this->*e.imageSlot) = image;
        made = image;
        break;
      }
      case Kind::Label:
      case Kind::Title: {
        auto label = UILabel::create(e.frame);
        label->setBackgroundColor(UIColor::clearColor());
        label->setTextColor(UIColor::whiteColor());
        label->setTextAlignment(UITextAlignmentCenter);
        label->setNumberOfLines(2);
        label->setText(e.text);
        if (e.kind == Kind::Title) {
          label->setFont(UIFont::fontWithName_size("Interstate-Bold", 26));
          label->setTextAlignment(UITextAlignmentLeft);
        } else {
          labels.push_back(label);
        }
        if (e.labelSlot) (this->*e.labelSlot) = label;
        made = label;
        break;
      }
      case Kind::RedButton:
      case Kind::RoundButton: {
        Ref<UIButton> button;
        if (e.kind == Kind::RedButton) {
          button = RedBorderedButton::initFromInterface(e.frame);
          button->setTitle_forState(e.text, UIControlStateNormal);
        } else {
          button = ViewUtils::newButtonWithFrame_andImageName(e.frame, e.image);
          button->setBackgroundImage_forState(UIImageMac::macImageNamed(kRoundButtonImage), UIControlStateNormal);
        }
        button->addTarget_action_forControlEvents(me, e.action, UIControlEventTouchUpInside);
        if (e.buttonSlot) (this->*e.buttonSlot) = button;
        made = button;
        break;
      }
      case Kind::Avatar:
        avatarView = VOAvatarView::initFromInterface(e.frame);
        made = avatarView;
        break;
      case Kind::Table:
        tableView = UITableView::create(e.frame, UITableViewStylePlain);
        tableView->setBackgroundColor(UIColor::clearColor());
        tableView->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
        tableView->setRowHeight(VOGamesListCell::kHeight);
        made = tableView;
        break;
      case Kind::Spinner:
        spinner = UIActivityIndicatorView::initWithActivityIndicatorStyle(UIActivityIndicatorViewStyleWhiteLarge);
        spinner->setFrame(e.frame);
        spinner->setHidesWhenStopped(true);
        made = spinner;
        break;
    }
    if (e.hidden) made->setHidden(true);
    parentOf(e.parent)->addSubview(made);
  }
  tableView->setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
  tableView->setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
}
