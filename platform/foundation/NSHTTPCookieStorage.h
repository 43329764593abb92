#pragma once
// The one cookie jar every connection and web view shares (kept by libcurl, in memory for the
// life of the process). Logging out of a service deletes the cookies its login host set.
#include <string>
#include <vector>

#include "NSHTTPCookie.h"
#include "NSURL.h"

class NSHTTPCookieStorage : public NSObject {
 public:
  static Ref<NSHTTPCookieStorage> sharedHTTPCookieStorage();

  // The cookies a request to the address would carry: domain, path and (for http) the secure
  // flag match.
  std::vector<Ref<NSHTTPCookie>> cookiesForURL(const Ref<NSURL>& url) const;
  std::vector<Ref<NSHTTPCookie>> cookies() const;
  // Drops the cookie of that name, domain and path; others stay.
  void deleteCookie(const Ref<NSHTTPCookie>& cookie);

  std::string className() const override { return "NSHTTPCookieStorage"; }
};
