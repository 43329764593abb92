#pragma once
// A button on a red, black-bordered background: of the seven background pictures the widest
// that fits the button is stretched by its middle row and column, under a white title in
// "Interstate-Bold" at 0.4 of the button's height.
#include <string>
#include <vector>

#include "UIButton.h"

class RedBorderedButton : public UIButton {
 public:
  // As an interface file makes it: styled at once.
  static Ref<RedBorderedButton> initFromInterface(CGRect frame);
  // Styles any button for its current size.
  static void makeRedBorderedButton(UIButton& button);
  // From the widest picture down, the first no larger than the size; the narrowest when none fits.
  static std::string filenameForButtonSize(CGFloat width, CGFloat height);
  // The seven picture names, narrowest first (built once).
  static const std::vector<std::string>& buttonFilenamesBySize();

  std::string className() const override { return "RedBorderedButton"; }
};
