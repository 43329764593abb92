#pragma once
// One payment on its way through the queue. States: 0 purchasing, 1 purchased, 2 failed (the
// buyer's cancel included), 3 restored (originalTransaction is the purchase it restores).
#include <string>

#include "NSError.h"
#include "NSObject.h"
#include "SKPayment.h"

enum SKPaymentTransactionState {
  SKPaymentTransactionStatePurchasing = 0,
  SKPaymentTransactionStatePurchased = 1,
  SKPaymentTransactionStateFailed = 2,
  SKPaymentTransactionStateRestored = 3,
};

class SKPaymentTransaction : public NSObject {
 public:
  SKPaymentTransaction(std::string identifier, Ref<SKPayment> payment, int state)
      : transactionIdentifier_(std::move(identifier)), payment_(std::move(payment)), transactionState_(state) {}
  std::string className() const override { return "SKPaymentTransaction"; }

  const std::string& transactionIdentifier() const { return transactionIdentifier_; }
  const Ref<SKPayment>& payment() const { return payment_; }
  int transactionState() const { return transactionState_; }
  const Ref<SKPaymentTransaction>& originalTransaction() const { return originalTransaction_; }
  const Ref<NSError>& error() const { return error_; }

  void setTransactionState(int state) { transactionState_ = state; }
  void setOriginalTransaction(Ref<SKPaymentTransaction> original) { originalTransaction_ = std::move(original); }
  void setError(Ref<NSError> error) { error_ = std::move(error); }

 private:
  std::string transactionIdentifier_;
  Ref<SKPayment> payment_;
  int transactionState_;
  Ref<SKPaymentTransaction> originalTransaction_;
  Ref<NSError> error_;
};
