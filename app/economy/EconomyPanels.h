#pragma once
// What the power plant and the store share in coming and going: where a full-window screen is
// put, the slide up out of sight over a game, and handing the keys back to the screen below.
#include "UIView.h"

namespace EconomyPanels {
// The view of the key window's root view controller; the window itself when it has none.
Ref<UIView> windowHost();
// Moves the view up by its own height over 0.5 s (ease-in), then the delegate's did-stop; plays
// "coverUp.caf" and "coverUpLand.caf" at once and answers the first one's effect id.
unsigned slideUp(UIView& view, const Ref<NSObject>& delegate, UIAnimationDidStop didStop);
// The key window's root view controller takes the keys again.
void rootBecomesFirstResponder();
}  // namespace EconomyPanels
