#pragma once
// The face of the desktop's own panels (alerts, Game Center's panels): a plate of dark brushed
// gunmetal with a bevelled rim and a rivet in each corner, so that they look like the game's
// own metal dialogs rather than system boxes. Text on it reads in light colours.
#include "UIView.h"

class UIButton;

class UIMetalPlate : public UIView {
 public:
  static Ref<UIMetalPlate> create(CGRect frame);
  void drawContent(CGContextRef context, CGFloat opacity) const override;
  std::string className() const override { return "UIMetalPlate"; }

  // The colours panels put on the plate: headings in the game's amber, text in near white.
  static CGColor headingColor() { return {0.98, 0.74, 0.30, 1}; }
  static CGColor textColor() { return {0.93, 0.94, 0.95, 1}; }
  // A button on the plate: a raised steel key with a light title; the one Return answers is
  // rimmed in the heading's colour.
  static void dressButton(UIButton& button, bool answersReturn = false);
  // The width of the rim; content stays inside it.
  static constexpr CGFloat kRim = 7;
};
