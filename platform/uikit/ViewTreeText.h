#pragma once
// A view tree as text, for tests that run the whole program and must read what it shows: one
// line a view, depth first in stacking order,
//   <depth> <class> <x> <y> <width> <height> <hidden 0|1> <alpha> | <description>
//   [| <text>] [| underlined=<text>] [| image=<bundle name>]
// with the frame in the coordinates of the root of the description (for a screen, its design
// surface), the text of a label or a text view, a button's title or a web view's page text as
// the text, what a label draws underlined (its pieces in order), and the picture an image view
// or a button shows, by the name it was loaded by.
#include <string>

class UIView;

class ViewTreeText {
 public:
  ViewTreeText() = delete;
  // Frames in the coordinates of `framesIn` (a view the root stands in) where one is given.
  static std::string describe(const UIView& root, const UIView* framesIn = nullptr);
};
