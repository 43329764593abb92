#pragma once
// The desktop's definition pop-up: a small panel with a word's dictionary entry, shown over
// the whole window at a point (top-down window coordinates). It has no other controls: a click
// anywhere or Escape closes it. Without an entry it says "No definition found."; without the
// WordNet database (a recommended package, so it may be missing) it says where to get it.
#include <string>

#include "UILabel.h"
#include "UIView.h"
#include "UIWindow.h"

class DefinitionPopup : public UIView {
 public:
  static constexpr CGFloat kWidth = 380;
  static constexpr const char* kNotFound = "No definition found.";
  static constexpr const char* kNotInstalled =
      "Definitions are not installed. Install the package wordnet-base to see them.";

  // Closes any pop-up already shown, then shows the word's entry at the point.
  static Ref<DefinitionPopup> showInWindow(const Ref<UIWindow>& window, const std::string& word, CGPoint point);
  // The pop-up shown, if any.
  static Ref<DefinitionPopup> current();
  void dismiss();

  const Ref<UIView>& panel() const { return panel_; }
  const std::string& text() const { return body_->text(); }

  bool canBecomeFirstResponder() const override { return true; }
  void keyPressed_withEvent(UIEvent* event) override;
  void touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) override;
  std::string className() const override { return "DefinitionPopup"; }

 private:
  void build(const std::string& word, CGPoint point);

  Ref<UIView> panel_;
  Ref<UILabel> title_;
  Ref<UILabel> body_;
};
