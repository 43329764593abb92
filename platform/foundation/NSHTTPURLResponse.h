#pragma once
// A server's answer head: the address it answers for, the status and the header fields.
// Header names are found without regard to case (see HTTPHeaderName.h); a name sent twice
// keeps its values joined by ", ", as the protocol allows.
#include <map>
#include <string>

#include "HTTPHeaderName.h"
#include "NSURL.h"

using HTTPHeaderFields = std::map<std::string, std::string, HTTPHeaderNameLess>;

class NSHTTPURLResponse : public NSObject {
 public:
  NSHTTPURLResponse(Ref<NSURL> url, int statusCode, HTTPHeaderFields headers)
      : url_(std::move(url)), statusCode_(statusCode), headers_(std::move(headers)) {}

  const Ref<NSURL>& URL() const { return url_; }
  int statusCode() const { return statusCode_; }
  const HTTPHeaderFields& allHeaderFields() const { return headers_; }
  // "" when the server sent no such field.
  std::string valueForHTTPHeaderField(const std::string& name) const;

  std::string className() const override { return "NSHTTPURLResponse"; }

 private:
  Ref<NSURL> url_;
  int statusCode_;
  HTTPHeaderFields headers_;
};
