#pragma once
// A player's avatar: a blue (0) or red (1) tile picture with a letter from the avatar sprite
// sheet, taken from the player's alias.
#include <string>

#include "MGSpriteSheetView.h"
#include "UIImageView.h"
#include "Value.h"

class VOAvatarView : public UIImageView {
 public:
  enum Color { Blue = 0, Red = 1 };
  static constexpr const char* kLetters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

  // The tile picture of the colour; null for any other code.
  static Ref<UIImage> imageForAvatarColor(int color);
  // Sized to the tile picture, showing the letter taken from the text.
  static Ref<VOAvatarView> initWithAvatarColor_letter(int color, const Value& text);
  // As an interface file makes it: blue, "A", hidden until its first letter.
  static Ref<VOAvatarView> initFromInterface(CGRect frame);

  using UIImageView::setBackgroundColor;
  // Shows the colour's tile picture (none for an unknown code); the code is not kept.
  void setBackgroundColor(int color);
  // Not a text, or an empty one: nothing changes. Otherwise the avatar shows, with the first
  // character of the text that upper-cases to a letter or digit ("X" when none does).
  void setLetter(const Value& text);
  const std::string& letter() const { return letter_; }
  const Ref<MGSpriteSheetView>& letterView() const { return letterView_; }

  // The letter the avatar shows for a text (assumed non-empty). A character whose upper-case
  // form is longer than one character (ß → SS) gives its first letter the sheet holds.
  static std::string letterFor(const std::string& text);

  std::string className() const override { return "VOAvatarView"; }

 private:
  std::string letter_;
  Ref<MGSpriteSheetView> letterView_;
};
