#pragma once
// The in-app store: asks the store for the Gigawatt products, starts payments, credits what
// was bought (gigawattManager::addWatts) and owns the store screen (storeFrontViewController),
// which it builds afresh, opens and closes. Made at launch, so the queue's observer is in place
// and the first product request runs at start-up.
//
// Products are consumables whose description starts with the Gigawatts they buy and "_". A
// transaction may arrive before any product (one left unfinished by the last run): it is then
// credited by the table of the five products the store sells; one that names none of them
// stays unfinished and is logged.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NSObject.h"
#include "SKPaymentTransaction.h"
#include "SKProductsRequest.h"
#include "Value.h"

class UIView;
class storeFrontViewController;
class storeObserver;

class storeManager : public NSObject, public SKProductsRequestDelegate {
 public:
  static Ref<storeManager> instance();
  // Lets the manager go (tests); the next instance() starts a fresh one.
  static void end();

  storeManager();
  ~storeManager() override;
  std::string className() const override { return "storeManager"; }

  // Starts a product request unless one is in flight.
  void requestProductData();
  // The bundle's "storeKitConfigs.plist"; null when it is missing.
  static Value storeKitItems();
  void productsRequest_didReceiveResponse(SKProductsRequest* request, const SKProductsResponse& response) override;
  void request_didFailWithError(SKProductsRequest* request, const Ref<NSError>& error) override;

  // Keeps the two blocks (they stay set for later deliveries), then queues a payment when the
  // products are in, payments are allowed and the product is among them; otherwise an alert
  // says why and neither block runs. While a payment it queued is under way it queues no other.
  void buyProduct_onComplete_onCancelled(const std::string& productId,
                                         std::function<void(const std::string&)> onComplete,
                                         std::function<void()> onCancelled);
  // Credits a finished purchase; false when the product is unknown (nothing credited, and
  // `whenOnDisk` never runs). With a transaction identifier the purchase is credited once
  // (gigawattManager::creditPurchase): one credited before pays nothing and runs no block. The
  // credit is written behind the game; once its save has ended the completion block runs and
  // `whenOnDisk` is told, on the main loop, whether the ledger of credits and the account record
  // hold the credit: the payment is finished only then (no leaves it unfinished, and the next
  // start hands it over).
  bool provideContent_forReceipt(const std::string& productId, const Data& receipt,
                                 const std::string& transactionIdentifier = {},
                                 std::function<void(bool onDisk)> whenOnDisk = {});
  void transactionCanceled(const Ref<SKPaymentTransaction>& transaction);
  void failedTransaction(const Ref<SKPaymentTransaction>& transaction);
  void openDialog() {}
  void dialogDidOpen() {}
  void closeDialog() {}
  void dialogDidClose() {}

  // --- The store screen ----------------------------------------------------------------------
  // A fresh store screen, in panel form when a game is under way.
  void initView();
  // Opens the store over the game or the window; with the store framework absent, only an alert.
  void showStore();
  void quitStore() { quitStore(true); }
  // Over a game and animated it slides up; otherwise it goes at once.
  void quitStore(bool animated);
  void stoppedClose();

  const std::vector<Ref<SKProduct>>& purchasableObjects() const { return purchasableObjects_; }
  bool isProductsAvailable() const { return isProductsAvailable_; }
  bool retrievingProductData() const { return retrievingProductData_; }
  // Whether a payment this manager queued has not ended yet (its question open, or bought and its
  // credit not yet written, or its failure not yet told).
  bool purchaseUnderWay() const { return purchaseUnderWay_; }
  // Whether the credit of a bought payment is being written: the store shows "Completing purchase".
  bool completingPurchase() const { return completing_ > 0; }
  const Ref<storeFrontViewController>& storeFront() const { return storeFrontViewController_; }
  const std::function<void(const std::string&)>& onTransactionCompleted() const { return onTransactionCompleted_; }
  const std::function<void()>& onTransactionCancelled() const { return onTransactionCancelled_; }

  // Gigawatts of a product by its description: the leading integer before the first "_".
  static int gigawattsInDescription(const std::string& description);
  // What each of the five store products buys, for transactions that arrive before the products.
  static int gigawattsOfKnownProduct(const std::string& productId);
  // Whether one of the five products buys exactly that many Gigawatts (each buys its own amount).
  static bool isPackOfKnownProduct(int gigawatts);

 private:
  void init();
  // Tells the player, once, where the payment queue's file was kept when the queue could not
  // take it whole.
  void tellOfPaymentsKeptAside();
  // Credits, in one save, the payments the queue lists as finished that the account record does
  // not list as credited (the record judges; on a profile without a credited list they are
  // listed as paid into its balance, none paid again).
  void creditFinishedPaymentsTheRecordLacks();
  Ref<SKProduct> productWithIdentifier(const std::string& productId) const;
  // A credit's saves have ended: the completion block runs for one that paid.
  void creditEnded(const std::string& productId, bool paid);
  // The store screen shows the payment's state anew.
  void showStatus();

  std::vector<Ref<SKProduct>> purchasableObjects_;
  std::shared_ptr<storeObserver> observer_;
  bool isProductsAvailable_ = false;
  bool retrievingProductData_ = false;
  bool purchaseUnderWay_ = false;
  int completing_ = 0;
  Ref<SKProductsRequest> request_;
  Ref<storeFrontViewController> storeFrontViewController_;
  std::weak_ptr<UIView> hostView_;
  unsigned closeSoundRef_ = 0;
  std::function<void()> onTransactionCancelled_;
  std::function<void(const std::string&)> onTransactionCompleted_;
};
