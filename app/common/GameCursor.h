#pragma once
// The game's mouse cursor, the torch: the AppKit-side delegate makes it at launch and every
// screen shows it over its views. Null before the launch (and in a test that runs none).
#include "NSCursor.h"

namespace GameCursor {
Ref<NSCursor> current();
void set(Ref<NSCursor> cursor);
}  // namespace GameCursor
