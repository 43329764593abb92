/*
 * Builds the Gigawatts shop in code, fills its rows from the store manager's products and hands
 * purchases to that manager. loadView makes the view tree, viewDidLoad adds fonts, sounds and keys
 * and hides the rows, and productsAvailableMac shows a row once its product has arrived. Whether a
 * purchase runs is known from purchasingProduct_ here together with the manager's own flags;
 * updateViewMac reads both to choose the status popup. Product notices and redraw requests reach
 * the main loop through weak references, so a screen that has gone by then is skipped.
 */
#include "economy/storeFrontViewController.h"

#include "NSBundle.h"
#include "NSNotificationCenter.h"
#include "NSNumberFormatter.h"
#include "NSRunLoop.h"
#include "NSStringFormat.h"
#include "UIActivityIndicatorView.h"
#include "UIButton.h"
#include "UIColor.h"
#include "UIFont.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "economy/EconomyAnalytics.h"
#include "economy/EconomyPanels.h"
#include "economy/EconomySound.h"
#include "economy/EconomyValues.h"
#include "economy/gigawattManager.h"
#include "economy/storeManager.h"
#include "common/Localization.h"
#include "common/RedBorderedButton.h"
#include "common/UIImageMac.h"
#include "common/ViewUtils.h"

namespace {
// The store manager posts this name from a constant of its own, so the two spellings must stay
// equal or the rows remain hidden.
constexpr const char* kStoreProductsFetched = "RDStoreKitProductsFetched";
constexpr CGRect kStoreRootFrame = CGRectMake(0, 0, 1440, 910);
constexpr CGRect kBackdropFrame = CGRectMake(0, 0, 1440, 810);
constexpr CGPoint kStorePanelOrigin = {338, 25};
constexpr CGRect kPanelFrame = CGRectMake(0, 0, 765, 760);
// Taller than the panel and starting above it, so places inside a popup differ from panel places
// by (196, -145): the status picture at (89, 403) lands at (285, 258) of the panel.
constexpr CGRect kPopupFrame = CGRectMake(196, -145, 459, 1024);
constexpr const char* kStoreFont = "Interstate-Bold";

// The product rows: where each stands, the identifier it sells and its placeholder quantity.
struct RowSpec {
  CGFloat y;
  const char* productId;
  const char* placeholder;
  // A member pointer, so each buy button can have an action that already knows its row.
  void (storeFrontViewController::*buy)();
};
// The order matters: entry n - 1 is row n, its identifier must begin with n because
// productsAvailableMac finds the row by that digit, and its buy method must pass the same n to
// buyRow.
constexpr RowSpec kRowSpecs[storeFrontViewController::kRows] = {
    {120, "1_Gigawatts_Mac", "0000", &storeFrontViewController::doBuy_150},
    {210, "2_Gigawatts_Mac", "000", &storeFrontViewController::doBuy_1500},
    {300, "3_Gigawatts_Mac", "000", &storeFrontViewController::doBuy_4500},
    {390, "4_Gigawatts_Mac", "000", &storeFrontViewController::doBuy_15000},
    {480, "5_Gigawatts_Mac", "00000", &storeFrontViewController::doBuy_30000},
};
constexpr CGFloat kRowX = 217;
constexpr CGSize kRowSize = {416, 68};

// The tab column: tag 5 is this screen and does nothing; the hidden tag 4 has no tab.
struct TabSpec {
  CGFloat y;
  int tag;
  const char* image;
  const char* labelKey;
  bool leavesStore;
};
constexpr TabSpec kTabSpecs[] = {
    {40, 1, "shop-btn-earn.png", "earn_tab", true},
    {185, 2, "shop-btn-upgrade.png", "upgrade_tab", true},
    {330, 3, "shop-btn-boost.png", "boost_tab", true},
    {475, 5, "shop-btn-buy.png", "buy_tab", false},
};

// Plain images of the panel, by the place they take among its children.
struct ImageSpec {
  CGRect frame;
  const char* image;
  bool hidden;
};
constexpr ImageSpec kBackground = {CGRectMake(0, 0, 765, 760), "wv-dialog-bg.png", false};
constexpr ImageSpec kStoreFrontHeader = {CGRectMake(203, 31, 445, 58), "shop-header-bg.png", false};
constexpr ImageSpec kRules[] = {
    {CGRectMake(196, 899, 459, 12), "shared-og-2p-launchscreen-footer-hr.png", true},
    {CGRectMake(196, 92, 459, 12), "shared-og-2p-launchscreen-header-hr.png", true},
};

Ref<UIColor> darkRed() { return UIColor::colorWithRed_green_blue_alpha(0.62, 0.043, 0.059, 1); }

// With interaction off, hit testing passes over the picture to the view that holds it or lies
// beneath it.
Ref<UIImageView> storeFrontImageView(const ImageSpec& spec) {
  auto view = UIImageView::create(spec.frame);
  view->setImage(UIImageMac::macImageNamed(spec.image));
  view->setUserInteractionEnabled(false);
  view->setHidden(spec.hidden);
  return view;
}

Ref<UILabel> storeFrontLabel(CGRect frame, const std::string& text, UITextAlignment alignment, const Ref<UIColor>& color,
                   const Ref<UIFont>& font) {
  auto l = UILabel::create(frame);
  l->setText(text);
  l->setTextAlignment(alignment);
  l->setTextColor(color);
  l->setFont(font);
  l->setBackgroundColor(UIColor::clearColor());
  return l;
}

// A long figure shrinks from 20 points towards 10 to stay on its one line.
Ref<UILabel> rowLabel(CGRect frame, const std::string& text, const Ref<UIColor>& color) {
  auto l = storeFrontLabel(frame, text, UITextAlignmentRight, color, UIFont::fontWithName_size("Helvetica Neue Bold", 20));
  l->setNumberOfLines(1);
  l->setAdjustsFontSizeToFitWidth(true);
  l->setMinimumFontSize(10);
  l->setShadowOffset(CGSizeMake(0, -1));
  return l;
}

Ref<UIView> clearView(CGRect frame) {
  auto v = UIView::create(frame);
  v->setBackgroundColor(UIColor::clearColor());
  return v;
}

// Changes the typeface and keeps the size, so running it twice on a label does no harm. It does
// not go down into subviews: the caller chooses the depth.
void storeFrontToInterstate(UIView& view) {
  if (auto* l = dynamic_cast<UILabel*>(&view)) l->setFont(UIFont::fontWithName_size(kStoreFont, l->font()->pointSize()));
}
}  // namespace

// The controller must be held by a shared pointer before its view loads, since the building
// methods call shared_from_this.
Ref<storeFrontViewController> storeFrontViewController::create() {
  auto controller = std::make_shared<storeFrontViewController>();
  controller->init();
  return controller;
}

void storeFrontViewController::init() {
  productID_.clear();
  loadingInventory_ = false;
  purchasingProduct_ = false;
  // The block holds a bare this, which stays valid because the destructor removes the observer.
  NSNotificationCenter::defaultCenter().addObserver(
      this, [this](const NSNotification& n) { productsAvailable(n); }, kStoreProductsFetched);
}

storeFrontViewController::~storeFrontViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// Two decimals whatever the price: 4.9 gives "$4.90" and 5 gives "$5.00".
std::string storeFrontViewController::priceText(double price) { return NSString::stringWithFormat("$%.2f", price); }

// --- Layout ----------------------------------------------------------------------------------

void storeFrontViewController::loadView() {
  panel = buildPanel();
  // Read while the view loads, so setShowAsPanel must be called before the first view(), as the
  // store manager does.
  if (showAsPanel_) {
    setView(panel);
    return;
  }
  auto root = clearView(kStoreRootFrame);
  auto backdrop = UIView::create(kBackdropFrame);
  backdrop->setBackgroundColor(UIColor::blackColor());
  // The backdrop is a sibling of the panel rather than its parent, so its alpha dims what lies
  // behind and leaves the panel opaque.
  backdrop->setAlpha(0.4);
  root->addSubview(backdrop);
  ViewUtils::moveView_toOrigin(*panel, kStorePanelOrigin);
  root->addSubview(panel);
  setView(root);
}

// The order of the addSubview calls is the order of drawing: the background goes first and the
// popups last, so that they cover the rows and the OKAY button. Moving a popup earlier would let
// clicks reach the rows during a purchase.
Ref<UIView> storeFrontViewController::buildPanel() {
  auto p = clearView(kPanelFrame);
  p->setAutoresizesSubviews(false);
  p->addSubview(storeFrontImageView(kBackground));
  // All five rows are made before any is added, because the fifth goes in ahead of the tab backing
  // and the other four after the header.
  for (int row = 1; row <= kRows; ++row) itemViews[row - 1] = buildRow(row);
  p->addSubview(itemViews[4]);

  auto backing = clearView(CGRectMake(0, 0, 146, 745));
  backing->addSubview(storeFrontImageView({CGRectMake(0, 0, 146, 745), "mac-shop-tab-4.png", false}));
  p->addSubview(backing);

  p->addSubview(storeFrontLabel(CGRectMake(210, 680, 145, 30), "GIGAWATTS:", UITextAlignmentLeft, UIColor::blackColor(),
                      UIFont::boldSystemFontOfSize(21)));
  // Empty until updateViewMac writes the balance.
  numWatts =
      storeFrontLabel(CGRectMake(359, 680, 123, 30), "", UITextAlignmentLeft, darkRed(), UIFont::boldSystemFontOfSize(21));
  p->addSubview(numWatts);

  auto back = UIButton::create(CGRectMake(508, 675, 120, 40));
  back->setTitle_forState("OKAY", UIControlStateNormal);
  RedBorderedButton::makeRedBorderedButton(*back);
  auto self = std::static_pointer_cast<storeFrontViewController>(shared_from_this());
  back->addTarget_action_forControlEvents(self, &storeFrontViewController::doBack, UIControlEventTouchUpInside);
  back->addTarget_action_forControlEvents(self, &storeFrontViewController::buttonDownSmall, UIControlEventTouchDown);
  p->addSubview(back);

  p->addSubview(storeFrontImageView(kStoreFrontHeader));
  p->addSubview(storeFrontLabel(kStoreFrontHeader.frame, "BUY GIGAWATTS", UITextAlignmentCenter, UIColor::whiteColor(),
                      UIFont::boldSystemFontOfSize(26)));
  for (const ImageSpec& rule : kRules) p->addSubview(storeFrontImageView(rule));
  for (int row = 1; row < kRows; ++row) p->addSubview(itemViews[row - 1]);

  buttonView = buildTabColumn();
  p->addSubview(buttonView);
  purchasingView = buildPopup(false);
  p->addSubview(purchasingView);
  loadingView = buildPopup(true);
  p->addSubview(loadingView);
  return p;
}

// Takes a row from 1 to kRows, while the tables and arrays count from 0. Places inside are
// relative to the row: the buy button at (288, 16) of row 1, which stands at (217, 120), is at
// (505, 136) of the panel.
Ref<UIView> storeFrontViewController::buildRow(int row) {
  const RowSpec& spec = kRowSpecs[row - 1];
  auto v = clearView(CGRectMake(kRowX, spec.y, kRowSize.width, kRowSize.height));
  v->addSubview(storeFrontImageView({CGRectMake(12, 0, 387, 68), "gw-store-item-border.png", false}));
  itemQuantities[row - 1] = rowLabel(CGRectMake(49, 14, 91, 39), spec.placeholder, UIColor::blackColor());
  v->addSubview(itemQuantities[row - 1]);
  // The zero price and the placeholder quantity are not seen in play: the row is hidden on
  // loading, and productsAvailableMac writes both figures in the pass that shows it.
  itemPrices[row - 1] = rowLabel(CGRectMake(128, 14, 122, 39), "$0.00", darkRed());
  v->addSubview(itemPrices[row - 1]);
  auto buy = UIButton::create(CGRectMake(288, 16, 98, 36));
  buy->setImage_forState(UIImageMac::macImageNamed("gw-store-btn-buy.png"), UIControlStateNormal);
  buy->addTarget_action_forControlEvents(std::static_pointer_cast<storeFrontViewController>(shared_from_this()), spec.buy,
                                         UIControlEventTouchUpInside);
  v->addSubview(buy);
  if (row == kRows) v->addSubview(storeFrontImageView({CGRectMake(-2, 4, 64, 64), "shop-buy-best-value.png", false}));
  return v;
}

Ref<UIView> storeFrontViewController::buildTabColumn() {
  auto column = clearView(CGRectMake(0, 0, 146, 760));
  auto self = std::static_pointer_cast<storeFrontViewController>(shared_from_this());
  for (const TabSpec& tab : kTabSpecs) {
    auto button = UIButton::create(CGRectMake(40, tab.y, 68, 68));
    button->setTag(tab.tag);
    button->setBackgroundImage_forState(UIImageMac::macImageNamed("shop-tab-btn-bg.png"), UIControlStateNormal);
    button->setImage_forState(UIImageMac::macImageNamed(tab.image), UIControlStateNormal);
    // A tab without this action still gets the press and release sounds, which viewDidLoad gives
    // to each button of the column.
    if (tab.leavesStore)
      button->addTarget_action_forControlEvents(self, &storeFrontViewController::pressedOtherButtons,
                                                UIControlEventTouchUpInside);
    column->addSubview(button);
    // The caption starts 5 below its 68-high button: for the first tab the button spans 40 to 108
    // and the caption 113 to 133.
    auto caption = ViewUtils::newLabelWithFrame_andString(CGRectMake(0, tab.y + 73, 146, 20), tableText(tab.labelKey));
    caption->setFont(UIFont::fontWithName_size(kStoreFont, 14));
    column->addSubview(caption);
  }
  auto customize = UIButton::create(CGRectMake(288, 3, 68, 68));
  customize->setTag(4);
  customize->setHidden(true);
  customize->setEnabled(false);
  column->addSubview(customize);
  return column;
}

// The two kinds differ in more than text. The loading popup sets activityView and statusLabel,
// which updateViewMac needs, and starts visible with its spinner turning, so a new screen shows it
// until the first status update; the other has a fixed text and starts hidden.
Ref<UIView> storeFrontViewController::buildPopup(bool loading) {
  auto popup = clearView(kPopupFrame);
  popup->addSubview(storeFrontImageView({CGRectMake(89, 403, 280, 218), "store-status-popup.png", false}));
  if (!loading) {
    auto text = storeFrontLabel(CGRectMake(107, 433, 246, 157), tableText("menu_store"), UITextAlignmentCenter,
                      UIColor::blackColor(), UIFont::systemFontOfSize(20));
    text->setNumberOfLines(1);
    popup->addSubview(text);
    popup->setHidden(true);
    return popup;
  }
  activityView = UIActivityIndicatorView::initWithActivityIndicatorStyle(UIActivityIndicatorViewStyleWhiteLarge);
  activityView->setFrame(CGRectMake(206, 536, 37, 37));
  // Lets the failure message stand without a spinner: stopping the animation is enough to remove
  // it.
  activityView->setHidesWhenStopped(true);
  activityView->startAnimating();
  popup->addSubview(activityView);
  statusLabel = storeFrontLabel(CGRectMake(107, 431, 245, 158), "LOADING...", UITextAlignmentCenter, UIColor::blackColor(),
                      UIFont::systemFontOfSize(20));
  statusLabel->setNumberOfLines(3);
  statusLabel->setLineBreakMode(UILineBreakModeWordWrap);
  statusLabel->setShadowColor(UIColor::colorWithWhite_alpha(0.902, 1));
  statusLabel->setShadowOffset(CGSizeMake(0, 1));
  popup->addSubview(statusLabel);
  return popup;
}

void storeFrontViewController::viewDidLoad() {
  // Two levels of the view: over a game the rows' labels are among them, full screen they lie
  // a level deeper and keep their own font.
  for (const auto& child : view()->subviews()) {
    storeFrontToInterstate(*child);
    for (const auto& grandchild : child->subviews()) storeFrontToInterstate(*grandchild);
  }
  // The popups are named here because full screen their labels lie too deep for the loop above.
  // Over a game they are set twice, to the same font and size.
  for (const auto& popup : {loadingView, purchasingView})
    for (const auto& child : popup->subviews()) storeFrontToInterstate(*child);

  auto self = std::static_pointer_cast<storeFrontViewController>(shared_from_this());
  // Captions share the column with the buttons, hence the cast. The release sound is tied to both
  // inside and outside, so a press dragged off the button still ends with it.
  for (const auto& child : buttonView->subviews()) {
    if (auto button = std::dynamic_pointer_cast<UIButton>(child)) {
      button->addTarget_action_forControlEvents(self, &storeFrontViewController::buttonDown, UIControlEventTouchDown);
      button->addTarget_action_forControlEvents(self, &storeFrontViewController::buttonUp,
                                                UIControlEventTouchUpInside | UIControlEventTouchUpOutside);
    }
  }
  // A row stays hidden until a product for it arrives, so one the store does not offer cannot be
  // clicked.
  for (const auto& row : itemViews) row->setHidden(true);
  // Whatever the status popup covers, the keys leave the store (a failed or waiting store too,
  // as its tabs do).
  EconomyPanels::leavesByKeys(*view(), [weak = WeakRef<storeFrontViewController>(self)] {
    if (const auto store = weak.lock()) store->doBack();
  });
}

// --- Products and status ---------------------------------------------------------------------

void storeFrontViewController::productsAvailable(const NSNotification&) {
  const std::weak_ptr<NSObject> weak = weak_from_this();
  NSRunLoop::performOnMainThread([weak] {
    if (auto self = std::static_pointer_cast<storeFrontViewController>(weak.lock())) self->productsAvailableMac();
  });
}

void storeFrontViewController::productsAvailableMac() {
  // Before loadView has run the labels and rows are null, so there is nothing to fill.
  if (!isViewLoaded()) return;
  NSNumberFormatter formatter;
  formatter.setNumberStyle(NSNumberFormatterCurrencyStyle);
  // Currency style is used for its digit grouping, without symbol or decimals: 15000 reads
  // "15,000" in an English locale.
  formatter.setCurrencySymbol("");
  formatter.setMaximumFractionDigits(0);
  for (const auto& product : storeManager::instance()->purchasableObjects()) {
    // "3_Gigawatts_Mac" gives row 3; an identifier whose number is outside 1 to kRows is passed
    // over. The manager adds each response to its list, so a product can appear more than once,
    // and the later entry writes over the earlier.
    const int row = EconomyValues::leadingInteger(product->productIdentifier());
    if (row < 1 || row > kRows) continue;
    itemViews[row - 1]->setHidden(false);
    itemQuantities[row - 1]->setText(
        formatter.stringFromNumber(storeManager::gigawattsInDescription(product->localizedDescription())));
    itemPrices[row - 1]->setText(priceText(product->price()));
  }
  updateView();
}

void storeFrontViewController::updateView() {
  const std::weak_ptr<NSObject> weak = weak_from_this();
  NSRunLoop::performOnMainThread([weak] {
    if (auto self = std::static_pointer_cast<storeFrontViewController>(weak.lock())) self->updateViewMac();
  });
}

void storeFrontViewController::updateViewMac() {
  if (!isViewLoaded()) return;
  const auto store = storeManager::instance();
  numWatts->setText(NSString::stringWithFormat("%i", gigawattManager::instance()->numWatts()));
  // Hidden first, so the last case needs no line for it; each case with something to say shows it
  // again.
  loadingView->setHidden(true);
  // The order of the cases matters. While a credit is being written the payment still counts as
  // under way, so completion is tested before purchasing. During the first request there are no
  // products yet, so retrieval is tested before availability, or loading would read as failure.
  if (store->completingPurchase()) {
    statusLabel->setText(tableText("Completing purchase"));
    loadingView->setHidden(false);
    activityView->startAnimating();
  } else if (store->retrievingProductData()) {
    statusLabel->setText(tableText("menu_loading"));
    loadingView->setHidden(false);
    // The spinner may have been stopped by an earlier failure or idle state, so each waiting case
    // starts it again.
    activityView->startAnimating();
  } else if (!store->isProductsAvailable()) {
    statusLabel->setText(tableText("menu_storefail"));
    activityView->stopAnimating();
    loadingView->setHidden(false);
  } else if (purchasingProduct_ || store->purchaseUnderWay()) {
    // A payment under way, whichever store screen started it, takes the rows' clicks (the popup
    // lies over them): no purchase is asked for twice.
    statusLabel->setText(tableText("menu_store"));
    loadingView->setHidden(false);
    activityView->startAnimating();
  } else {
    activityView->stopAnimating();
  }
}

// --- Actions ---------------------------------------------------------------------------------

void storeFrontViewController::buttonDown() { EconomySound::play("restartButtonDown.caf"); }
void storeFrontViewController::buttonUp() { EconomySound::play("restartButtonUp.caf"); }
void storeFrontViewController::buttonDownSmall() { EconomySound::play("nextButton.caf"); }

// Over a game the manager slides the screen up and removes it when the slide ends; otherwise it
// goes at once.
void storeFrontViewController::doBack() {
  storeManager::instance()->quitStore();
  EconomyAnalytics::logPair("Store_Close");
  EconomySound::play("nextButton.caf", 0.6f);
}

// Takes a row from 1 to kRows and does not check it. The event, "Store_Purchase3" for row 3,
// counts clicks: it is logged even when buyProduct turns the click away.
void storeFrontViewController::buyRow(int row) {
  buyProduct(kRowSpecs[row - 1].productId);
  EconomyAnalytics::logPair("Store_Purchase" + std::to_string(row));
}

void storeFrontViewController::pressedOtherButtons(UIControl* sender) {
  // The tags 1, 2 and 3 are the power plant's earn, upgrade and shop pages. Without a sender the
  // tab is 0, which no button here has.
  const int tab = sender ? sender->tag() : 0;
  // Closed without the slide, since another screen takes its place. It must come before the power
  // plant opens: quitStore marks the game as not busy and gives first responder back to the root,
  // which would otherwise happen with the power plant already up.
  storeManager::instance()->quitStore(false);
  gigawattManager::instance()->showPowerPlantWithTag_animate(tab, false);
  EconomyAnalytics::logPair("Store_PowerPlant");
}

void storeFrontViewController::buyProduct(const std::string& productId) {
  // Set before the check, so productID_ names the product last asked for, even when that click
  // starts nothing.
  productID_ = productId;
  // The manager replaces its two callbacks as soon as it is called, so a second request must stop
  // here or the first purchase would report to the wrong ones. Its own flag is asked too, because
  // showStore makes a new screen whose purchasingProduct_ is false while an older payment may
  // still run.
  if (purchasingProduct_ || storeManager::instance()->purchaseUnderWay()) return;
  // Must be set before the manager is called: a pack that would overfill the balance is cancelled
  // within that call, and setting the flag afterwards would leave it true.
  purchasingProduct_ = true;
  updateView();
  // The callbacks hold the screen strongly, so it lives until the manager is given others, even if
  // showStore has put a new screen in its place.
  auto self = std::static_pointer_cast<storeFrontViewController>(shared_from_this());
  storeManager::instance()->buyProduct_onComplete_onCancelled(
      productId,
      [self](const std::string&) {
        // Cleared before the redraw is asked for, so that updateViewMac does not take the ended
        // purchase for a running one.
        self->purchasingProduct_ = false;
        self->updateView();
        // A paid purchase closes the store. The manager closes the screen it holds now, which need
        // not be the one that began the purchase.
        storeManager::instance()->quitStore();
        EconomyAnalytics::logPair("Store_Buy");
      },
      [self] {
        // Reached when the player cancels, when a payment fails and when the balance has no room
        // for the pack. The store stays open for another choice.
        self->purchasingProduct_ = false;
        self->updateView();
        EconomyAnalytics::logPair("Store_CancelTrans");
      });
}
