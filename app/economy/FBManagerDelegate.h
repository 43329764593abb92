#pragma once
// What a screen hears of the Facebook login. Every call is optional.
#include "Value.h"

class FBManagerDelegate {
 public:
  virtual ~FBManagerDelegate() = default;
  virtual void fbDidLogin() {}
  virtual void fbDidLogout() {}
  virtual void appFriendsArrived_nonAppFriends(const Array&, const Array&) {}
  // Whether the screen answers the two login calls at all (all the game's screens do).
  virtual bool answersLogin() const { return true; }
};
