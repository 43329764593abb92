#pragma once
// An alert: a title, a message and buttons over a dimmed window. show returns at once; the
// answer comes later through the delegate with the button's index (cancel 0, the others 1, 2 …
// in order). While it shows, nothing else takes input: it covers the window, and it takes the
// keys — Return answers its default button, the one drawn with a bright rim: the first other
// button (or cancel when there is none; or cancel always when the alert asks to spend or to
// share, see setReturnCancels), Escape the cancel button. Its panel
// stands at the scale of the game's surface under it (the window's root view), so it keeps its
// size beside the game on any screen.
#include <string>
#include <vector>

#include "UIView.h"

class UIAlertView;
class UIButton;
class UILabel;

class UIAlertViewDelegate {
 public:
  virtual ~UIAlertViewDelegate() = default;
  virtual void alertView_clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) = 0;
};

class UIAlertView : public UIView {
 public:
  // A null delegate is allowed; empty titles too. Other button titles follow the cancel one.
  static Ref<UIAlertView> create(const std::string& title, const std::string& message,
                                 const std::shared_ptr<UIAlertViewDelegate>& delegate,
                                 const std::string& cancelButtonTitle, std::vector<std::string> otherButtonTitles);

  void show();
  // Answers as if the button were pressed, then goes away.
  void dismissWithClickedButtonIndex(int index);
  bool isVisible() const { return visible_; }
  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
  std::string buttonTitleAtIndex(int index) const;
  int cancelButtonIndex() const { return hasCancel_ ? 0 : -1; }
  // For an alert whose other button spends or shares: Return answers the cancel button, so only
  // a click confirms. The rim moves with it, also on an alert already shown.
  void setReturnCancels(bool cancels);
  // The button Return answers (-1 when the alert has none).
  int defaultButtonIndex() const;
  std::shared_ptr<UIAlertViewDelegate> delegate() const { return delegate_.lock(); }

  // The alert on top, if one shows.
  static Ref<UIAlertView> frontmostAlert();

  void keyPressed_withEvent(UIEvent* event) override;
  std::string className() const override { return "UIAlertView"; }

 private:
  void build(CGRect area, CGFloat scale);
  void dressButtons();

  std::string title_;
  std::string message_;
  std::weak_ptr<UIAlertViewDelegate> delegate_;
  std::vector<std::string> buttons_;
  bool hasCancel_ = false;
  bool visible_ = false;
  bool returnCancels_ = false;
  std::vector<WeakRef<UIButton>> shownButtons_;
};
