#pragma once
// The login/logout button of the main menu and the preferences screen. Its picture follows a
// flag that those screens set; the button never sets it itself.
#include "UIButton.h"

class FBLoginButton : public UIButton {
 public:
  static Ref<FBLoginButton> create(CGRect frame);
  bool isLoggedIn() const { return isLoggedIn_; }
  void setIsLoggedIn(bool loggedIn) { isLoggedIn_ = loggedIn; }
  std::string buttonImage() const;
  std::string buttonHighlightedImage() const;
  void updateImage();
  std::string className() const override { return "FBLoginButton"; }

 private:
  bool isLoggedIn_ = false;
};
