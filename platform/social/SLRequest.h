#pragma once
// A request to a social service on behalf of a system account. This desktop signs nothing: the
// parameters go as a form POST (application/x-www-form-urlencoded) over the URL loading, with
// the header "X-Vorlix-Account" naming the account. The handler runs on the main loop.
//
// Presence: the request class is there unless VORLIX_SOCIAL_ABSENT=1 (tests of the older
// system's path).
#include <functional>
#include <string>

#include "ACAccountStore.h"
#include "NSHTTPURLResponse.h"
#include "Value.h"

inline constexpr const char* SLServiceTypeTwitter = "com.apple.social.twitter";
enum SLRequestMethod { SLRequestMethodGET = 0, SLRequestMethodPOST = 1, SLRequestMethodDELETE = 2 };

class SLRequest : public NSObject {
 public:
  using Handler = std::function<void(const Data& body, const Ref<NSHTTPURLResponse>& response, const Ref<NSError>& error)>;
  static constexpr const char* kAccountHeader = "X-Vorlix-Account";

  static bool isAvailable();
  static Ref<SLRequest> requestForServiceType_requestMethod_URL_parameters(const std::string& service,
                                                                         SLRequestMethod method, const std::string& url,
                                                                         const Dictionary& parameters);
  void setAccount(const Ref<ACAccount>& account) { account_ = account; }
  const Ref<ACAccount>& account() const { return account_; }
  void performRequestWithHandler(Handler handler);
  // "k=v&…" with keys and values escaped.
  std::string formBody() const;

  std::string className() const override { return "SLRequest"; }

 private:
  std::string service_;
  SLRequestMethod method_ = SLRequestMethodPOST;
  std::string url_;
  Dictionary parameters_;
  Ref<ACAccount> account_;
};
