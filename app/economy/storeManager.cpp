#include "economy/storeManager.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "BackgroundWriter.h"
#include "NSBundle.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "NSRunLoop.h"
#include "NSUserDefaults.h"
#include "NSStringFormat.h"
#include "PropertyListFile.h"
#include "SKPaymentQueue.h"
#include "SKProduct.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "UIViewAnimator.h"
#include "UIViewController.h"
#include "UIWindow.h"
#include "economy/EconomyHost.h"
#include "economy/EconomyPanels.h"
#include "economy/EconomySound.h"
#include "economy/EconomyValues.h"
#include "economy/gigawattManager.h"
#include "economy/storeFrontViewController.h"
#include "economy/storeObserver.h"
#include "model/LCObject.h"
#include "common/Localization.h"
#include "common/PlayerNotice.h"
#include "common/AnalyticsFacade.h"

namespace {
std::mutex gLock;
Ref<storeManager> gStoreManager;

constexpr const char* kProductsFetched = "RDStoreKitProductsFetched";

// What the five products the store sells buy.
struct KnownProduct {
  const char* identifier;
  int gigawatts;
};
constexpr KnownProduct kKnownProducts[] = {{"1_Gigawatts_Mac", 150},
                                           {"2_Gigawatts_Mac", 1500},
                                           {"3_Gigawatts_Mac", 4500},
                                           {"4_Gigawatts_Mac", 15000},
                                           {"5_Gigawatts_Mac", 30000}};

}  // namespace

Ref<storeManager> storeManager::instance() {
  std::lock_guard lock(gLock);
  if (!gStoreManager) {
    gStoreManager = std::make_shared<storeManager>();
    gStoreManager->init();
  }
  return gStoreManager;
}

void storeManager::end() {
  Ref<storeManager> ending;
  {
    std::lock_guard lock(gLock);
    ending = std::move(gStoreManager);
  }
  if (ending && ending->observer_) SKPaymentQueue::defaultQueue()->removeTransactionObserver(ending->observer_.get());
}

storeManager::storeManager() = default;
storeManager::~storeManager() = default;

void storeManager::init() {
  initView();
  observer_ = std::make_shared<storeObserver>();
  SKPaymentQueue::defaultQueue()->addTransactionObserver(observer_);
  tellOfPaymentsKeptAside();
  creditFinishedPaymentsTheRecordLacks();
  retrievingProductData_ = false;
  requestProductData();
}

void storeManager::tellOfPaymentsKeptAside() {
  // Purchases the queue could not take may have been paid: the player learns where they are.
  if (const std::string aside = SKPaymentQueue::defaultQueue()->damagedFileKeptAs(); !aside.empty())
    PlayerNotice::showOnce("payments kept aside", "Some unfinished purchases could not be taken",
                           NSString::stringWithFormat("The store goes on without them. The file that lists them is "
                                                      "kept, as it was, in %@.",
                                                      aside));
}

void storeManager::creditFinishedPaymentsTheRecordLacks() {
  // A payment is finished only once its credit is on the disk, so one the record does not list
  // was taken out of it by a copy of the game that wrote its stale view over it.
  const Ref<gigawattManager> watts = gigawattManager::instance();
  if (!watts->knowsCreditedPurchases()) {
    // A balance that cannot say what it was paid is taken to hold them: listed, none paid again.
    std::vector<std::string> finished;
    for (const SKPaymentQueue::LedgerEntry& entry : SKPaymentQueue::defaultQueue()->finishedTransactions())
      if (entry.state == SKPaymentTransactionStatePurchased || entry.state == SKPaymentTransactionStateRestored)
        finished.push_back(entry.transactionIdentifier);
    watts->countAsCredited(finished);
    return;
  }
  std::vector<std::pair<std::string, int>> lacking;
  for (const SKPaymentQueue::LedgerEntry& entry : SKPaymentQueue::defaultQueue()->finishedTransactions()) {
    if (entry.state != SKPaymentTransactionStatePurchased && entry.state != SKPaymentTransactionStateRestored) continue;
    const int gigawatts = gigawattsOfKnownProduct(entry.productIdentifier);
    const auto& credited = watts->creditedPurchases();
    if (gigawatts < 0 || entry.transactionIdentifier.empty() ||
        std::find(credited.begin(), credited.end(), entry.transactionIdentifier) != credited.end())
      continue;
    NSLog("The purchase %@ was finished but the account record does not list it: it is credited again",
          entry.transactionIdentifier);
    lacking.emplace_back(entry.transactionIdentifier, gigawatts);
  }
  if (!lacking.empty()) watts->creditPurchases(lacking);
}

// --- Products --------------------------------------------------------------------------------

Value storeManager::storeKitItems() {
  const std::string path = NSBundle::mainBundle()->pathForResource_ofType("storeKitConfigs", "plist");
  return path.empty() ? Value() : PropertyListFile::dictionaryWithContentsOfFile(path);
}

void storeManager::requestProductData() {
  if (retrievingProductData_) return;
  retrievingProductData_ = true;
  std::set<std::string> identifiers;
  const Value items = storeKitItems();
  for (const auto& [key, value] : items["Consumables"].dictionary())
    if (key.isString()) identifiers.insert(key.string());
  request_ = SKProductsRequest::initWithProductIdentifiers(std::move(identifiers));
  request_->setDelegate(std::static_pointer_cast<storeManager>(shared_from_this()));
  request_->start();
}

void storeManager::productsRequest_didReceiveResponse(SKProductsRequest*, const SKProductsResponse& response) {
  purchasableObjects_.insert(purchasableObjects_.end(), response.products.begin(), response.products.end());
  isProductsAvailable_ = true;
  retrievingProductData_ = false;
  NSNotificationCenter::defaultCenter().postNotificationName_object(kProductsFetched, Value(true));
}

void storeManager::request_didFailWithError(SKProductsRequest*, const Ref<NSError>&) {
  isProductsAvailable_ = false;
  retrievingProductData_ = false;
  NSNotificationCenter::defaultCenter().postNotificationName_object(kProductsFetched, Value(false));
}

Ref<SKProduct> storeManager::productWithIdentifier(const std::string& productId) const {
  for (const auto& product : purchasableObjects_)
    if (product->productIdentifier() == productId) return product;
  return nullptr;
}

// --- Purchases -------------------------------------------------------------------------------

void storeManager::buyProduct_onComplete_onCancelled(const std::string& productId,
                                                     std::function<void(const std::string&)> onComplete,
                                                     std::function<void()> onCancelled) {
  onTransactionCompleted_ = std::move(onComplete);
  onTransactionCancelled_ = std::move(onCancelled);
  const Ref<SKProduct> product = productWithIdentifier(productId);
  // A product we do not hold cannot be paid for: as when there are no products at all.
  if (!isProductsAvailable_ || !product) {
    AnalyticsFacade::logEvent("Store_Lost_Connection");
    UIAlertView::create(tableText("Unable to connect with iTunes"), "", nullptr, tableText("menu_ok1"), {})->show();
    return;
  }
  // A pack that would carry the balance past the most a stored balance holds is not sold: the
  // next start would take that balance as written by hand, and the purchase would go with it.
  if (EconomyValues::clampedSum(gigawattManager::instance()->numWatts(),
                                gigawattsInDescription(product->localizedDescription())) >
      EconomyValues::kMaximumBalance) {
    UIAlertView::create("", tableText("alert_GW_full"), nullptr, tableText("menu_ok1"), {})->show();
    if (onTransactionCancelled_) onTransactionCancelled_();
    return;
  }
  if (!SKPaymentQueue::canMakePayments()) {
    AnalyticsFacade::logEvent("Store_Parental_Stop");
    UIAlertView::create(tableText("In-App Purchasing disabled"),
                        tableText("Check your parental control settings and try again later"), nullptr,
                        tableText("menu_ok1"), {})
        ->show();
    return;
  }
  // One payment at a time: a second click before the first ended buys nothing.
  if (purchaseUnderWay_) return;
  purchaseUnderWay_ = SKPaymentQueue::defaultQueue()->addPayment(SKPayment::paymentWithProduct(product));
  AnalyticsFacade::logEvent("Store_Complete_Transaction");
}

int storeManager::gigawattsInDescription(const std::string& description) {
  return EconomyValues::leadingInteger(description.substr(0, description.find('_')));
}

int storeManager::gigawattsOfKnownProduct(const std::string& productId) {
  for (const KnownProduct& known : kKnownProducts)
    if (productId == known.identifier) return known.gigawatts;
  return -1;
}

bool storeManager::isPackOfKnownProduct(int gigawatts) {
  return std::any_of(std::begin(kKnownProducts), std::end(kKnownProducts),
                     [gigawatts](const KnownProduct& known) { return known.gigawatts == gigawatts; });
}

bool storeManager::provideContent_forReceipt(const std::string& productId, const Data&,
                                            const std::string& transactionIdentifier,
                                            std::function<void(bool onDisk)> whenOnDisk) {
  int gigawatts = 0;
  if (const auto product = productWithIdentifier(productId)) {
    gigawatts = gigawattsInDescription(product->localizedDescription());
  } else {
    gigawatts = gigawattsOfKnownProduct(productId);
    if (gigawatts < 0) {
      NSLog("A transaction for the unknown product %@ is left unfinished", productId);
      return false;
    }
  }
  // On the disk before the payment is finished (one without an identifier cannot be told apart
  // from another, and pays each time). The window goes on drawing while it is written: the store
  // says "Completing purchase" meanwhile.
  ++completing_;
  showStatus();
  // The ledger of credits keeps it where no older copy writes, and the record judges what was
  // paid; the preferences, handed over after them, keep the credited list too. The payment's end
  // is told once all are written, with whether the ledger and the record hold the credit.
  const auto recordWritten = std::make_shared<std::atomic<bool>>(false);
  const bool paysNow = gigawattManager::instance()->creditPurchase(
      transactionIdentifier, gigawatts, [recordWritten](bool written) { recordWritten->store(written); });
  const std::weak_ptr<NSObject> weak = weak_from_this();
  static std::atomic<std::uint64_t> credits{0};
  BackgroundWriter::write(
      "the end of credit " + std::to_string(++credits),
      [=, whenOnDisk = std::move(whenOnDisk)] {
        NSRunLoop::performOnMainThread([=, onDisk = recordWritten->load()] {
          // Left unfinished while its credit is not on the disk: the next start hands it over
          // again and credits it then, unless a later save brought the credit to the record.
          if (!onDisk)
            NSLog("The credit of the purchase %@ could not be saved: the payment stays unfinished", transactionIdentifier);
          if (const auto self = std::static_pointer_cast<storeManager>(weak.lock())) self->creditEnded(productId, paysNow);
          if (whenOnDisk) whenOnDisk(onDisk);
        });
      },
      {LCObject::dataFilePath(), NSUserDefaults::standardUserDefaults()->writerKey()});
  return true;
}

void storeManager::creditEnded(const std::string& productId, bool paid) {
  --completing_;
  if (paid) {
    purchaseUnderWay_ = false;
    if (onTransactionCompleted_) onTransactionCompleted_(productId);
  }
  showStatus();
}

void storeManager::transactionCanceled(const Ref<SKPaymentTransaction>&) {
  purchaseUnderWay_ = false;
  if (onTransactionCancelled_) onTransactionCancelled_();
}

void storeManager::failedTransaction(const Ref<SKPaymentTransaction>& transaction) {
  const Ref<NSError> error = transaction ? transaction->error() : nullptr;
  UIAlertView::create(error ? error->localizedFailureReason() : "", error ? error->localizedRecoverySuggestion() : "",
                      nullptr, "OK", {})
      ->show();
  purchaseUnderWay_ = false;
  if (onTransactionCancelled_) onTransactionCancelled_();
}

// --- The store screen ------------------------------------------------------------------------

void storeManager::initView() {
  storeFrontViewController_ = storeFrontViewController::create();
  storeFrontViewController_->setShowAsPanel(EconomyHost::current().hasGame());
  // Loaded at once, as a screen built for showing: it follows the product answers from now on.
  storeFrontViewController_->view();
}

void storeManager::showStore() {
  if (!SKProduct::instancesRespondToInit()) {
    UIAlertView::create("", tableText("alert_OSUpgrade_10_7"), nullptr, "", {tableText("menu_ok1")})->show();
    return;
  }
  initView();
  const Ref<UIView> screen = storeFrontViewController_->view();
  Ref<UIView> host;
  EconomyHost& game = EconomyHost::current();
  if (game.hasGame()) {
    host = game.panelView();
    screen->setFrame(CGRectMake(0, 0, screen->frame().size.width, screen->frame().size.height));
  } else {
    host = EconomyPanels::windowHost();
  }
  if (host) host->addSubview(screen);
  hostView_ = host;
  requestProductData();
  storeFrontViewController_->updateView();
}

void storeManager::quitStore(bool animated) {
  const Ref<UIView> screen = storeFrontViewController_ ? storeFrontViewController_->view() : nullptr;
  EconomyHost& game = EconomyHost::current();
  if (screen) {
    if (!animated || !game.hasGame()) {
      screen->removeFromSuperview();
    } else {
      closeSoundRef_ = EconomyPanels::slideUp(*screen, shared_from_this(), [](NSObject& manager, const std::string&, bool, const Value&) {
        if (auto* m = dynamic_cast<storeManager*>(&manager)) m->stoppedClose();
      });
    }
  }
  if (game.hasGame()) game.setGameBusy(false);
  EconomyPanels::rootBecomesFirstResponder();
}

void storeManager::showStatus() {
  if (storeFrontViewController_) storeFrontViewController_->updateView();
}

void storeManager::stoppedClose() {
  if (storeFrontViewController_ && storeFrontViewController_->isViewLoaded())
    storeFrontViewController_->view()->removeFromSuperview();
}
