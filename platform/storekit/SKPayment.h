#pragma once
// A request to buy one unit of a product.
#include <string>

#include "NSObject.h"
#include "SKProduct.h"

class SKPayment : public NSObject {
 public:
  explicit SKPayment(std::string productIdentifier) : productIdentifier_(std::move(productIdentifier)) {}
  // Null for a null product: a payment always names a product.
  static Ref<SKPayment> paymentWithProduct(const Ref<SKProduct>& product) {
    return product ? std::make_shared<SKPayment>(product->productIdentifier()) : nullptr;
  }
  std::string className() const override { return "SKPayment"; }
  const std::string& productIdentifier() const { return productIdentifier_; }

 private:
  std::string productIdentifier_;
};
