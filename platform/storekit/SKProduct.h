#pragma once
// One product of the store's catalog: its identifier, its description and its price in dollars.
#include <string>

#include "NSObject.h"

class SKProduct : public NSObject {
 public:
  SKProduct(std::string identifier, std::string description, double price)
      : productIdentifier_(std::move(identifier)), localizedDescription_(std::move(description)), price_(price) {}
  std::string className() const override { return "SKProduct"; }

  const std::string& productIdentifier() const { return productIdentifier_; }
  const std::string& localizedDescription() const { return localizedDescription_; }
  double price() const { return price_; }

  // Whether the store framework is present; the sandbox setting can take it away (StoreKitSandbox.h).
  static bool instancesRespondToInit();

 private:
  std::string productIdentifier_;
  std::string localizedDescription_;
  double price_;
};
