/*
 * Builds an HTTP request from the stored method, URL and parameters and starts a connection whose
 * delegate gathers the answer and calls the handler at the end. A URL that cannot be parsed never
 * reaches the connection; the handler gets an error instead.
 */
#include "SLRequest.h"

#include "NSRunLoop.h"
#include "NSString.h"
#include "NSURLConnection.h"
#include "TestHookSwitch.h"

namespace {
// Includes the form's own separators and "%", so a value "a&b=c" goes out as "a%26b%3Dc" and
// cannot be read as a second pair.
constexpr const char* kFormEscaped = "!*'();:@&=+$,/?%#[]";

// Gathers the answer and hands it to the request's handler once the load ends.
class Collector : public NSURLConnectionDelegate {
 public:
  explicit Collector(SLRequest::Handler handler) : handler_(std::move(handler)) {}
  void connection_didReceiveResponse(NSURLConnection*, const Ref<NSHTTPURLResponse>& response) override {
    response_ = response;
    // A further response replaces the one before, so bytes gathered for the earlier one must not
    // stay in front of its body.
    body_.clear();
  }
  void connection_didReceiveData(NSURLConnection*, const Data& data) override {
    body_.insert(body_.end(), data.begin(), data.end());
  }
  void connectionDidFinishLoading(NSURLConnection*) override {
    if (handler_) handler_(body_, response_, nullptr);
  }
  void connection_didFailWithError(NSURLConnection*, const Ref<NSError>& error) override {
    // Bytes received so far are dropped. The response is null if the load failed before one came,
    // so handlers must check it.
    if (handler_) handler_({}, response_, error);
  }

 private:
  SLRequest::Handler handler_;
  Ref<NSHTTPURLResponse> response_;
  Data body_;
};
}  // namespace

bool SLRequest::isAvailable() {
  return !TestHookSwitch::isOn("VORLIX_SOCIAL_ABSENT");
}

Ref<SLRequest> SLRequest::requestForServiceType_requestMethod_URL_parameters(const std::string& service,
                                                                           SLRequestMethod method,
                                                                           const std::string& url,
                                                                           const Dictionary& parameters) {
  auto request = std::make_shared<SLRequest>();
  request->service_ = service;
  request->method_ = method;
  request->url_ = url;
  request->parameters_ = parameters;
  return request;
}

std::string SLRequest::formBody() const {
  std::string body;
  for (const auto& [key, value] : parameters_) {
    // Works as a test for the first pair because each pair adds at least "=", even with an empty
    // key and value.
    if (!body.empty()) body += '&';
    body += CFURLCreateStringByAddingPercentEscapes(key.stringValue(), kFormEscaped) + "=" +
            CFURLCreateStringByAddingPercentEscapes(value.stringValue(), kFormEscaped);
  }
  return body;
}

void SLRequest::performRequestWithHandler(Handler handler) {
  const Ref<NSURL> url = NSURL::URLWithString(url_);
  if (!url) {
    // Queued rather than called here, so the handler does not run inside the caller's own call.
    NSRunLoop::performOnMainThread([handler] {
      if (handler) handler({}, nullptr, NSError::errorWithDomain_code_userInfo("NSURLErrorDomain", -1000));
    });
    return;
  }
  auto request = NSURLRequest::requestWithURL(url);
  // Indexed by SLRequestMethod, so the order must follow the enum's values: 1 is "POST".
  static const char* const kMethods[] = {"GET", "POST", "DELETE"};
  request->setHTTPMethod(kMethods[method_]);
  if (account_) request->setValue_forHTTPHeaderField(account_->username(), kAccountHeader);
  // The form body and its content type are set for POST only.
  if (method_ == SLRequestMethodPOST) {
    request->setValue_forHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
    const std::string body = formBody();
    request->setHTTPBody(Data(body.begin(), body.end()));
  }
  // The collector owns the handler and keeps no reference to this SLRequest, so reporting the
  // answer does not depend on this object.
  NSURLConnection::connectionWithRequest_delegate(request, std::make_shared<Collector>(std::move(handler)));
}
