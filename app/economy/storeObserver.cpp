/*
 * Routes each update from the payment queue by transaction state and decides when the transaction
 * is finished. Bought and restored ones go to storeManager::provideContent_forReceipt with a
 * callback that finishes them later, while failed ones are finished at once because no credit is
 * awaited. The observer keeps no state, so that callback alone carries a transaction from the
 * update to its finish.
 */
#include "economy/storeObserver.h"

#include <functional>

#include "economy/storeManager.h"

namespace {
// The finish of a credited transaction: only once the credit is on the disk, so that a run ended
// at any moment before it credits the payment exactly once at the next start.
std::function<void(bool)> finishOnceCredited(const Ref<SKPaymentTransaction>& transaction) {
  // The captured Ref is a copy, so the transaction stays alive until the save has ended, even
  // after the queue's update has returned.
  return [transaction](bool onDisk) {
    if (onDisk) SKPaymentQueue::defaultQueue()->finishTransaction(transaction);
  };
}
}  // namespace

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
      // A payment still in progress has no outcome yet, so it is neither credited nor finished
      // here.
      default:
        break;
    }
  }
}

void storeObserver::completeTransaction(const Ref<SKPaymentTransaction>& transaction) {
  const std::string product = transaction->payment() ? transaction->payment()->productIdentifier() : "";
  storeManager::instance()->provideContent_forReceipt(product, {}, transaction->transactionIdentifier(),
                                                      finishOnceCredited(transaction));
}

void storeObserver::restoreTransaction(const Ref<SKPaymentTransaction>& transaction) {
  const auto& original = transaction->originalTransaction();
  // The product comes from the original purchase, but the credit below is keyed by the restored
  // transaction's own identifier.
  const std::string product = original && original->payment() ? original->payment()->productIdentifier() : "";
  storeManager::instance()->provideContent_forReceipt(product, {}, transaction->transactionIdentifier(),
                                                      finishOnceCredited(transaction));
}

void storeObserver::failedTransaction(const Ref<SKPaymentTransaction>& transaction) {
  storeManager::instance()->transactionCanceled(transaction);
  SKPaymentQueue::defaultQueue()->finishTransaction(transaction);
}
