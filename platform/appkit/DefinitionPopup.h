#pragma once
// The desktop's definition pop-up: a word's dictionary entry on one of the game's metal plates,
// shown at a point (top-down window coordinates). It lies on the game's picture (the root
// screen, scaled as the picture is) and stays inside it; an entry too long for the picture
// scrolls inside the plate. It has no other controls: a click anywhere or Escape closes it.
// Without an entry it says "No definition found."; without the WordNet database (a recommended
// package, so it may be missing) it says where to get it.
#include <string>

#include "UILabel.h"
#include "UIScrollView.h"
#include "UIView.h"
#include "UIWindow.h"

class DefinitionPopup : public UIView {
 public:
  static constexpr CGFloat kWidth = 420;
  // The plate is never taller than this, nor than the picture less a margin above and below.
  static constexpr CGFloat kMaxHeight = 480;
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
  // The entry's scrolling area: as tall as the entry, or less with the rest scrolled to.
  const Ref<UIScrollView>& entryArea() const { return entryArea_; }

  bool canBecomeFirstResponder() const override { return true; }
  void keyPressed_withEvent(UIEvent* event) override;
  void touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) override;
  std::string className() const override { return "DefinitionPopup"; }

 private:
  void build(const std::string& word, CGPoint point);

  Ref<UIView> panel_;
  Ref<UILabel> title_;
  Ref<UIScrollView> entryArea_;
  Ref<UILabel> body_;
};
