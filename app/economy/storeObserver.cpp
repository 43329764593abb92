#include "economy/storeObserver.h"

#include "economy/storeManager.h"

void storeObserver::paymentQueue_updatedTransactions(SKPaymentQueue*,
                                                     const std::vector<Ref<SKPaymentTransaction>>& transactions) {
  for (const auto& transaction : transactions) {
    if (!transaction) continue;
    switch (transaction->transactionState()) {
      case SKPaymentTransactionStatePurchased:
        completeTransaction(transaction);
        break;
      case SKPaymentTransactionStateFailed:
        failedTransaction(transaction);
        break;
      case SKPaymentTransactionStateRestored:
        restoreTransaction(transaction);
        break;
      default:
        break;
    }
  }
}

void storeObserver::completeTransaction(const Ref<SKPaymentTransaction>& transaction) {
  const std::string product = transaction->payment() ? transaction->payment()->productIdentifier() : "";
  if (storeManager::instance()->provideContent_forReceipt(product, {}, transaction->transactionIdentifier()))
    SKPaymentQueue::defaultQueue()->finishTransaction(transaction);
}

void storeObserver::restoreTransaction(const Ref<SKPaymentTransaction>& transaction) {
  const auto& original = transaction->originalTransaction();
  const std::string product = original && original->payment() ? original->payment()->productIdentifier() : "";
  if (storeManager::instance()->provideContent_forReceipt(product, {}, transaction->transactionIdentifier()))
    SKPaymentQueue::defaultQueue()->finishTransaction(transaction);
}

void storeObserver::failedTransaction(const Ref<SKPaymentTransaction>& transaction) {
  storeManager::instance()->transactionCanceled(transaction);
  SKPaymentQueue::defaultQueue()->finishTransaction(transaction);
}
