#pragma once
// Hands each transaction the payment queue reports back to the store manager and finishes it:
// bought (credited), failed (the cancel block) or restored (the restored purchase credited
// again). A bought or restored transaction is finished once its credit is on the disk; one the
// manager cannot credit, or whose credit could not be written, stays unfinished, so the queue
// hands it over again at the next start; one credited by an earlier run that ended before
// finishing it is finished without paying again.
#include "NSObject.h"
#include "SKPaymentQueue.h"

class storeObserver : public NSObject, public SKPaymentTransactionObserver {
 public:
  std::string className() const override { return "storeObserver"; }

  void paymentQueue_updatedTransactions(SKPaymentQueue* queue,
                                        const std::vector<Ref<SKPaymentTransaction>>& transactions) override;
  void completeTransaction(const Ref<SKPaymentTransaction>& transaction);
  void restoreTransaction(const Ref<SKPaymentTransaction>& transaction);
  void failedTransaction(const Ref<SKPaymentTransaction>& transaction);
};
