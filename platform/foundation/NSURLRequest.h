#pragma once
// What to fetch and how: address, method, headers, body, cache policy and time-out. Mutable,
// so it also stands for the mutable request (`NSMutableURLRequest`).
#include <string>
#include <utility>
#include <vector>

#include "NSURL.h"
#include "Value.h"

enum NSURLRequestCachePolicy {
  NSURLRequestUseProtocolCachePolicy = 0,
  NSURLRequestReloadIgnoringLocalCacheData = 1,
  NSURLRequestReturnCacheDataElseLoad = 2,
  NSURLRequestReturnCacheDataDontLoad = 3,
};

class NSURLRequest : public NSObject {
 public:
  // The platform's default time-out.
  static constexpr double kDefaultTimeout = 60;

  static Ref<NSURLRequest> requestWithURL(const Ref<NSURL>& url);
  static Ref<NSURLRequest> requestWithURL_cachePolicy_timeoutInterval(const Ref<NSURL>& url,
                                                                      NSURLRequestCachePolicy policy, double timeout);
  Ref<NSURLRequest> copy() const;

  const Ref<NSURL>& URL() const { return url_; }
  void setURL(const Ref<NSURL>& url) { url_ = url; }
  const std::string& HTTPMethod() const { return method_; }
  void setHTTPMethod(const std::string& method) { method_ = method; }
  // Header fields in the order set; setting a name again (in any case) replaces its value.
  const std::vector<std::pair<std::string, std::string>>& allHTTPHeaderFields() const { return headers_; }
  void setValue_forHTTPHeaderField(const std::string& value, const std::string& field);
  std::string valueForHTTPHeaderField(const std::string& field) const;
  const Data& HTTPBody() const { return body_; }
  void setHTTPBody(Data body) { body_ = std::move(body); }
  NSURLRequestCachePolicy cachePolicy() const { return cachePolicy_; }
  double timeoutInterval() const { return timeout_; }
  void setTimeoutInterval(double seconds) { timeout_ = seconds; }

  std::string className() const override { return "NSURLRequest"; }

 private:
  Ref<NSURL> url_;
  std::string method_ = "GET";
  std::vector<std::pair<std::string, std::string>> headers_;
  Data body_;
  NSURLRequestCachePolicy cachePolicy_ = NSURLRequestUseProtocolCachePolicy;
  double timeout_ = kDefaultTimeout;
};

// The mutable request is the same class: every request here can be changed.
using NSMutableURLRequest = NSURLRequest;
