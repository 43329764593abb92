#include "SKProductsRequest.h"

#include "Clock.h"
#include "StoreKitSandbox.h"

Ref<SKProductsRequest> SKProductsRequest::initWithProductIdentifiers(std::set<std::string> identifiers) {
  auto request = std::make_shared<SKProductsRequest>();
  request->identifiers_ = std::move(identifiers);
  return request;
}

SKProductsRequest::~SKProductsRequest() { cancel(); }

void SKProductsRequest::start() {
  if (ticket_) return;
  auto self = std::static_pointer_cast<SKProductsRequest>(shared_from_this());
  ticket_ = NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now() + StoreKitSandbox::kProductAnswerDelay,
                                                [self] { self->answer(); });
}

void SKProductsRequest::cancel() {
  if (ticket_) NSRunLoop::mainRunLoop().cancel(ticket_);
  ticket_ = {};
}

void SKProductsRequest::answer() {
  ticket_ = {};
  const auto delegate = delegate_.lock();
  if (!delegate) return;
  if (StoreKitSandbox::outcome() == StoreKitSandbox::Outcome::Offline) {
    delegate->request_didFailWithError(
        this, NSError::errorWithDomain_code_userInfo("SKErrorDomain", 0,
                                                     {{Value("NSLocalizedDescription"), Value("Cannot connect to the store.")}}));
    return;
  }
  SKProductsResponse response;
  const auto catalog = StoreKitSandbox::catalog();
  for (const std::string& id : identifiers_) {
    const auto found = catalog.find(id);
    if (found == catalog.end())
      response.invalidProductIdentifiers.push_back(id);
    else
      response.products.push_back(std::make_shared<SKProduct>(id, found->second.description, found->second.price));
  }
  delegate->productsRequest_didReceiveResponse(this, response);
}
