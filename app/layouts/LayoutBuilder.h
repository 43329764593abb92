#pragma once
// Builds every dialog layout: looks the screen up, makes the layout's rows with the common table
// builder, adds them to their parents by number, stores the root and the outlets in the host,
// adds the targets and runs the ops.
#include <cstdint>
#include <vector>

#include "LayoutHost.h"
#include "LayoutTypes.h"
#include "Ref.h"

class UIView;

namespace layouts {

class LayoutBuilder {
 public:
  LayoutBuilder() = delete;

  // The layout a screen number shows, or null: screens above 130 compared unsigned (negatives
  // included) and the numbers that have no layout on this platform.
  static const Layout* layoutForScreen(std::int32_t screen);

  // Builds the host's screen. Returns the built views by row number (0 the root), not owning:
  // the tree owns them, the host owns the root. Empty when nothing is built; a layout that
  // stores nothing (28, 34) is built and dropped, leaving the host's root as it was.
  static std::vector<WeakRef<UIView>> loadView(LayoutHost& host);

  // Builds one layout for a host, whatever its screen.
  static std::vector<WeakRef<UIView>> build(const Layout& layout, LayoutHost& host);
};

}  // namespace layouts
