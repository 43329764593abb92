#pragma once
// The look the developer screens share, built in code: a white 768-wide container with a
// centred banner, a 320-wide scroll view for the rows and a line of buttons along the bottom.
// The container is laid out 1024 high, as the screens' frames are, then shortened to the 810
// of the visible surface, so the scroll view (flexible height) ends above the buttons
// (flexible top margin) and every row is reached with the mouse wheel.
#include <cstddef>
#include <string>
#include <vector>

#include "CGGeometry.h"
#include "Ref.h"
#include "UIButton.h"
#include "UILabel.h"
#include "UIScrollView.h"
#include "UITextField.h"
#include "UIView.h"

namespace DeveloperLayout {

// The height the container is shortened to: the visible part of the surface.
inline constexpr CGFloat kVisibleHeight = 810;

// A button of the bottom line: its title, frame in the 1024-high container and action.
template <class Owner>
struct Button {
  const char* title;
  CGRect frame;
  void (Owner::*action)();
};

struct Shell {
  Ref<UIView> subview;
  Ref<UILabel> bannerLabel;
  Ref<UIScrollView> scrollView;
  std::vector<Ref<UIButton>> buttons;
};

// A rounded button in the developer screens' colours, with no action yet.
Ref<UIButton> makeButton(const std::string& title, CGRect frame);
// A black one-line label that shrinks down to 10 points to fit.
Ref<UILabel> makeLabel(CGRect frame, const std::string& text, bool rightAligned);
// An empty number field with a rounded border.
Ref<UITextField> makeField(CGRect frame);

// The container, banner ("OPTIONS" until the screen sets its own text) and scroll view, at the
// frames the tuning screen is known by, plus the buttons (not yet bound).
Shell makeShell(const std::vector<std::pair<const char*, CGRect>>& buttons);
// Shortens the container to the visible height; the scroll view and buttons follow.
void fitToSurface(const Shell& shell);

// The shell with each button bound to its owner's action.
template <class Owner, std::size_t N>
Shell makeShell(const Ref<Owner>& owner, const Button<Owner> (&buttons)[N]) {
  std::vector<std::pair<const char*, CGRect>> specs;
  for (const Button<Owner>& b : buttons) specs.emplace_back(b.title, b.frame);
  Shell shell = makeShell(specs);
  for (std::size_t i = 0; i < N; ++i)
    shell.buttons[i]->addTarget_action_forControlEvents(owner, buttons[i].action, UIControlEventTouchUpInside);
  return shell;
}

}  // namespace DeveloperLayout
