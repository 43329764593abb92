#pragma once
// The view tree a running game wrote (GameProcess::viewTree), read back into one entry a view,
// depth first in stacking order, frames on the design surface.
#include <string>
#include <vector>

namespace xsupport {

struct ViewTree {
  struct View {
    int depth = 0;
    std::string className;
    double x = 0, y = 0, width = 0, height = 0;
    bool hidden = false;
    double alpha = 1;
    // What a label draws underlined (a field's text being composed), its pieces in order.
    std::string description, text, underlined, image;
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  };

  static ViewTree parse(const std::string& text);
  // The views of a class, in stacking order.
  std::vector<View> ofClass(const std::string& className) const;
  // The index of the first view showing that picture; views.size() when none does.
  std::size_t withImage(const std::string& name) const;
  // Whether the view at `index` and every view above it in the tree is shown.
  bool shown(std::size_t index) const;
  // The index of the first shown view whose text (a label's, a button's title) holds `text`;
  // views.size() when none does.
  std::size_t shownWithText(const std::string& text) const;

  std::vector<View> views;
};

}  // namespace xsupport
