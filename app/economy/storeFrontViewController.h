#pragma once
// The Gigawatts shop: five product rows (quantity, price, buy button), the balance, an OKAY
// button, a status popup (loading, failure, purchasing, "Completing purchase" while a bought
// payment's credit is written) and the tab column that leads to the
// power plant. Built in code; over a game the 765 x 760 panel is the view, otherwise a clear
// 1440 x 910 root holding a dimming backdrop and the panel at (338, 25).
//
// While the status popup shows it takes the clicks inside its frame (rows, balance and OKAY
// lie inside it); the tab column stays usable, so a failed store is left through a tab, and by
// the keys that do what OKAY does, Escape and Return, which the screen takes while it shows.
#include <array>
#include <string>

#include "UIViewController.h"

class NSNotification;
class UIActivityIndicatorView;
class UIControl;
class UILabel;
class UIView;

class storeFrontViewController : public UIViewController {
 public:
  static constexpr int kRows = 5;

  static Ref<storeFrontViewController> create();
  ~storeFrontViewController() override;
  std::string className() const override { return "storeFrontViewController"; }
  void init() override;

  bool showAsPanel() const { return showAsPanel_; }
  void setShowAsPanel(bool panel) { showAsPanel_ = panel; }

  void loadView() override;
  void viewDidLoad() override;
  bool shouldAutorotateToInterfaceOrientation(int orientation) override { return orientation == 1; }

  // "RDStoreKitProductsFetched": the rows are filled on the main loop.
  void productsAvailable(const NSNotification& notification);
  void productsAvailableMac();
  // Redraws the balance and the status popup on the main loop (the store manager asks as a
  // payment's state changes).
  void updateView();
  void updateViewMac();

  void buttonDown();
  void buttonUp();
  void buttonDownSmall();
  void doBack();
  void doBuy_150() { buyRow(1); }
  void doBuy_1500() { buyRow(2); }
  void doBuy_4500() { buyRow(3); }
  void doBuy_15000() { buyRow(4); }
  void doBuy_30000() { buyRow(5); }
  void pressedOtherButtons(UIControl* sender);
  void buyProduct(const std::string& productId);

  // The views the screen changes (owned by the view tree).
  Ref<UIView> panel;
  Ref<UIActivityIndicatorView> activityView;
  Ref<UILabel> statusLabel;
  Ref<UIView> loadingView;
  Ref<UIView> purchasingView;
  Ref<UIView> buttonView;
  std::array<Ref<UIView>, kRows> itemViews;
  std::array<Ref<UILabel>, kRows> itemPrices;
  std::array<Ref<UILabel>, kRows> itemQuantities;
  Ref<UILabel> numWatts;

  bool purchasingProduct() const { return purchasingProduct_; }
  const std::string& productID() const { return productID_; }

  // The price as the rows show it: "$" and two decimals.
  static std::string priceText(double price);

 private:
  void buyRow(int row);
  Ref<UIView> buildPanel();
  Ref<UIView> buildRow(int row);
  Ref<UIView> buildTabColumn();
  Ref<UIView> buildPopup(bool loading);

  std::string productID_;
  bool loadingInventory_ = false;
  bool purchasingProduct_ = false;
  bool showAsPanel_ = false;
};
