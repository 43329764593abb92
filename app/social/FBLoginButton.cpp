/*
 * Builds the button and picks its pictures from the login flag: the logout pair while it is set,
 * the login pair otherwise. Setting the flag alone leaves the shown picture as it was, so
 * updateImage has to be called after each change.
 */
#include "social/FBLoginButton.h"

#include "UIImage.h"
#include "UIImageView.h"

Ref<FBLoginButton> FBLoginButton::create(CGRect frame) {
  auto button = std::make_shared<FBLoginButton>();
  button->initWithFrame(frame);
  return button;
}

std::string FBLoginButton::buttonImage() const {
  return isLoggedIn_ ? "FBConnect.bundle/images/LogoutNormal.png" : "FBConnect.bundle/images/LoginNormal.png";
}

std::string FBLoginButton::buttonHighlightedImage() const {
  return isLoggedIn_ ? "FBConnect.bundle/images/LogoutPressed.png" : "FBConnect.bundle/images/LoginPressed.png";
}

void FBLoginButton::updateImage() {
  const Ref<UIImage> normal = UIImage::imageNamed(buttonImage());
  imageView()->setImage(normal);
  setImage_forState(normal, UIControlStateNormal);
  setImage_forState(UIImage::imageNamed(buttonHighlightedImage()), UIControlStateHighlighted | UIControlStateSelected);
}
