#pragma once
// What the session tells of logins and logouts. Every call is optional.
class FBSessionDelegate {
 public:
  virtual ~FBSessionDelegate() = default;
  virtual void fbDidLogin() {}
  virtual void fbDidNotLogin(bool /*cancelled*/) {}
  virtual void fbDidLogout() {}
};
