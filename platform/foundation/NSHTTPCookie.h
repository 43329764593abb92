#pragma once
// One cookie of the jar, as the jar lists it.
#include <string>

#include "NSObject.h"

class NSHTTPCookie : public NSObject {
 public:
  NSHTTPCookie(std::string name, std::string value, std::string domain, std::string path, bool secure)
      : name_(std::move(name)), value_(std::move(value)), domain_(std::move(domain)), path_(std::move(path)), secure_(secure) {}

  const std::string& name() const { return name_; }
  const std::string& value() const { return value_; }
  // As the server set it; a leading "." (or a Domain attribute) lets sub-domains see it too.
  const std::string& domain() const { return domain_; }
  const std::string& path() const { return path_; }
  bool isSecure() const { return secure_; }

  std::string className() const override { return "NSHTTPCookie"; }

 private:
  std::string name_;
  std::string value_;
  std::string domain_;
  std::string path_;
  bool secure_;
};
