/*
 * Builds and copies requests, and keeps their header fields as a list of pairs searched by name
 * for both setting and reading.
 */
#include "NSURLRequest.h"

#include <algorithm>

#include "HTTPHeaderName.h"

Ref<NSURLRequest> NSURLRequest::requestWithURL(const Ref<NSURL>& url) {
  auto request = std::make_shared<NSURLRequest>();
  request->url_ = url;
  return request;
}

Ref<NSURLRequest> NSURLRequest::requestWithURL_cachePolicy_timeoutInterval(const Ref<NSURL>& url,
                                                                           NSURLRequestCachePolicy policy,
                                                                           double timeout) {
  auto request = requestWithURL(url);
  request->cachePolicy_ = policy;
  request->timeout_ = timeout;
  return request;
}

// Members are copied one by one: a new one forgotten here would fall back to its default in
// NSURLConnection, which works on copies.
Ref<NSURLRequest> NSURLRequest::copy() const {
  auto request = std::make_shared<NSURLRequest>();
  request->url_ = url_;
  request->method_ = method_;
  request->headers_ = headers_;
  request->body_ = body_;
  request->cachePolicy_ = cachePolicy_;
  request->timeout_ = timeout_;
  return request;
}

void NSURLRequest::setValue_forHTTPHeaderField(const std::string& value, const std::string& field) {
  auto it = std::find_if(headers_.begin(), headers_.end(), [&](const auto& h) { return HTTPHeaderNameEqual(h.first, field); });
  // The first spelling and position stay: "Accept" set again as "ACCEPT" leaves one "Accept" entry
  // with the new value.
  if (it != headers_.end()) it->second = value;
  else headers_.emplace_back(field, value);
}

std::string NSURLRequest::valueForHTTPHeaderField(const std::string& field) const {
  for (const auto& [name, value] : headers_)
    if (HTTPHeaderNameEqual(name, field)) return value;
  // An absent field reads the same as one set to "".
  return {};
}
