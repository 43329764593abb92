#pragma once
// Asks the catalog for products by identifier. The answer comes on the main run loop after
// StoreKitSandbox::kProductAnswerDelay seconds: the products found and the identifiers that
// name none, or, while the sandbox is offline, a failure.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NSError.h"
#include "NSObject.h"
#include "NSRunLoop.h"
#include "SKProduct.h"

class SKProductsRequest;

struct SKProductsResponse {
  std::vector<Ref<SKProduct>> products;
  std::vector<std::string> invalidProductIdentifiers;
};

class SKProductsRequestDelegate {
 public:
  virtual ~SKProductsRequestDelegate() = default;
  virtual void productsRequest_didReceiveResponse(SKProductsRequest* request, const SKProductsResponse& response) = 0;
  virtual void request_didFailWithError(SKProductsRequest* request, const Ref<NSError>& error) = 0;
};

class SKProductsRequest : public NSObject {
 public:
  static Ref<SKProductsRequest> initWithProductIdentifiers(std::set<std::string> identifiers);
  ~SKProductsRequest() override;
  std::string className() const override { return "SKProductsRequest"; }

  // Not retained: a delegate gone before the answer hears nothing.
  void setDelegate(std::weak_ptr<SKProductsRequestDelegate> delegate) { delegate_ = std::move(delegate); }
  // The request keeps itself alive until it has answered.
  void start();
  void cancel();

  const std::set<std::string>& productIdentifiers() const { return identifiers_; }

 private:
  void answer();

  std::set<std::string> identifiers_;
  std::weak_ptr<SKProductsRequestDelegate> delegate_;
  NSRunLoop::Ticket ticket_;
};
