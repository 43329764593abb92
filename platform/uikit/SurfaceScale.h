#pragma once
// The scale the game's surface is drawn at in a window: the window counts in the screen's
// pixels, and its root view is the surface scaled to fill it. What stands over the surface
// (alerts, Game Center's panels) is drawn at this scale, so that it keeps its share of the game
// on every screen; 1 while the window has no root view.
#include "UIWindow.h"

CGFloat surfaceScale(const UIWindow& window);
