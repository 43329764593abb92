#pragma once
// What the power plant and the store share in coming and going: where a full-window screen is
// put, the slide up out of sight over a game, the keys that leave it, and handing the keys back
// to the screen below.
#include <functional>

#include "UIView.h"

namespace EconomyPanels {
// The view of the key window's root view controller; the window itself when it has none.
Ref<UIView> windowHost();
// Moves the view up by its own height over 0.5 s (ease-in), then the delegate's did-stop; plays
// "coverUp.caf" and "coverUpLand.caf" at once and answers the first one's effect id.
unsigned slideUp(UIView& view, const Ref<NSObject>& delegate, UIAnimationDidStop didStop);
// The screen takes the keys while it shows: Escape leaves it, as Escape leaves every menu, and
// Return too, as it answers a dialog's OK (the screen's OKAY); `leave` is what OKAY does. Other
// keys go on to the screen beneath (the board's commands over a game).
void leavesByKeys(UIView& screen, std::function<void()> leave);
// The key window's root view controller takes the keys again.
void rootBecomesFirstResponder();
}  // namespace EconomyPanels
