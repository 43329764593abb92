#pragma once
// A scrolling page of news text with a way out. Its layout gives the scroll view, the content
// it scrolls and the news label inside; on load the labels take the game's face and the news
// label fits its text, never growing beyond its layout size.
#include "UIControl.h"
#include "UILabel.h"
#include "UIScrollView.h"
#include "UIViewController.h"

class newsView : public UIViewController {
 public:
  static Ref<newsView> create();
  void loadView() override;
  void viewDidLoad() override;
  bool shouldAutorotateToInterfaceOrientation(int orientation) override;
  // Closes the screen: on the desktop its view leaves its superview.
  void done(UIControl* sender);
  std::string className() const override { return "newsView"; }

  Ref<UIScrollView> scrollView;
  Ref<UIView> contentView;
  Ref<UILabel> newsLabel;
};
